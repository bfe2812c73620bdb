/*
 * Describes the JSON form of an R4 ServiceRequest and checks what it must contain. One template
 * lists the members for any visitor, and checkRequired names missing elements to the decoder.
 */
#include "FHIR/R4/ServiceRequest.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

using JSON::isMissing;

// The quoted string is the JSON name and stands apart from the C++ name: renaming a field leaves
// the JSON as it is, while changing the string changes it. A field added to the class has to be
// listed here too for a visitor to see it.
template <class V> void fields(V& v, ServiceRequest& t) {
    JSON::domainResourceFields(v, t);
    v.field("identifier", t.identifier);
    v.field("instantiatesCanonical", t.instantiatesCanonical);
    v.field("instantiatesUri", t.instantiatesUri);
    v.field("basedOn", t.basedOn);
    v.field("replaces", t.replaces);
    v.field("requisition", t.requisition);
    v.field("status", t.status);
    v.field("intent", t.intent);
    v.field("category", t.category);
    v.field("priority", t.priority);
    v.field("doNotPerform", t.doNotPerform);
    v.field("code", t.code);
    v.field("orderDetail", t.orderDetail);
    v.field("subject", t.subject);
    v.field("encounter", t.encounter);
    // Only a stem is given for these two, because FHIR puts the value's type into the member name,
    // as in occurrenceDateTime or asNeededBoolean.
    v.choice("occurrence", t.occurrence);
    v.choice("asNeeded", t.asNeeded);
    v.field("authoredOn", t.authoredOn);
    v.field("requester", t.requester);
    v.field("performerType", t.performerType);
    v.field("performer", t.performer);
    v.field("locationCode", t.locationCode);
    v.field("locationReference", t.locationReference);
    v.field("reasonCode", t.reasonCode);
    v.field("reasonReference", t.reasonReference);
    v.field("insurance", t.insurance);
    v.field("supportingInfo", t.supportingInfo);
    v.field("specimen", t.specimen);
    v.field("bodySite", t.bodySite);
    v.field("patientInstruction", t.patientInstruction);
    v.field("relevantHistory", t.relevantHistory);
}

FHIR_JSON_RESOURCE_CODEC(ServiceRequest)

void ServiceRequest::checkRequired(JSON::Decoder& decoder) const {
    // Tested in this order, so a request lacking both status and subject has status reported
    // first.
    if (isMissing(status))
        decoder.failMissing("status");
    if (isMissing(intent))
        decoder.failMissing("intent");
    if (isMissing(subject))
        decoder.failMissing("subject");
}

} // namespace FHIR::R4

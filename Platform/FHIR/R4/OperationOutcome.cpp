/*
 * Maps an operation's issues to JSON members. The outcome itself is little more than a list; the
 * content is in each issue, which must have a `severity` and a `code`.
 */
#include "FHIR/R4/OperationOutcome.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

using JSON::isMissing;

template <class V> void fields(V& v, OperationOutcome::Issue& t) {
    JSON::backboneElementFields(v, t);
    v.field("severity", t.severity);
    v.field("code", t.code);
    v.field("details", t.details);
    v.field("diagnostics", t.diagnostics);
    v.field("location", t.location);
    v.field("expression", t.expression);
}

FHIR_JSON_CODEC(OperationOutcome::Issue)

void checkRequired(JSON::Decoder& decoder, const OperationOutcome::Issue& t) {
    // `details` and `diagnostics` are not tested, so code that shows an issue to a user needs a
    // fallback for when neither text is there, such as the `code`.
    if (isMissing(t.severity))
        decoder.failMissing("severity");
    if (isMissing(t.code))
        decoder.failMissing("code");
}

template <class V> void fields(V& v, OperationOutcome& t) {
    JSON::domainResourceFields(v, t);
    v.field("issue", t.issue);
}

FHIR_JSON_RESOURCE_CODEC(OperationOutcome)

} // namespace FHIR::R4

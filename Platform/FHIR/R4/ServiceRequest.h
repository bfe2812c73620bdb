/*
 * Holds one R4 ServiceRequest as public fields beside those of DomainResource. Its overrides
 * supply the type name, the JSON coding and a check that status, intent and subject are present.
 * The remaining fields declared here may be absent without that check objecting.
 */
#pragma once
// A service the care team ordered for the patient (FHIR ServiceRequest).

#include "FHIR/Array.h"
#include "FHIR/ChoiceValue.h"
#include "FHIR/CodeableConcept.h"
#include "FHIR/DateTime.h"
#include "FHIR/DomainResource.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/Identifier.h"
#include "FHIR/Indirect.h"
#include "FHIR/Primitive.h"
#include "FHIR/Reference.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace FHIR::R4 {

class ServiceRequest final : public DomainResource {
public:
    static constexpr std::string_view typeName = "ServiceRequest";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    Array<Identifier> identifier;
    Array<String> instantiatesCanonical;
    Array<String> instantiatesUri;
    Array<Reference> basedOn;
    Array<Reference> replaces;
    Indirect<Identifier> requisition;
    // Status and intent are plain text, so this type does not limit them to FHIR's code lists;
    // checkRequired asks only whether they are missing.
    String status;
    String intent;
    Array<CodeableConcept> category;
    String priority;
    // When true, the request asks that the service not be done, so code that shows or acts on a
    // request has to read this as well as the code.
    Boolean doNotPerform;
    Indirect<CodeableConcept> code;
    Array<CodeableConcept> orderDetail;
    Indirect<Reference> subject;
    Indirect<Reference> encounter;
    // In FHIR this is a dateTime, a Period or a Timing, and asNeeded is a boolean or a
    // CodeableConcept, so readers must look at which kind is held.
    ChoiceValue occurrence;
    ChoiceValue asNeeded;
    Primitive<DateTime> authoredOn;
    Indirect<Reference> requester;
    Indirect<CodeableConcept> performerType;
    Array<Reference> performer;
    Array<CodeableConcept> locationCode;
    Array<Reference> locationReference;
    Array<CodeableConcept> reasonCode;
    Array<Reference> reasonReference;
    Array<Reference> insurance;
    Array<Reference> supportingInfo;
    Array<Reference> specimen;
    Array<CodeableConcept> bodySite;
    String patientInstruction;
    Array<Reference> relevantHistory;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
    void checkRequired(JSON::Decoder& decoder) const override;
};

} // namespace FHIR::R4

#pragma once
// A service the care team ordered for the patient (FHIR ServiceRequest).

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

    std::vector<Identifier> identifier;
    std::vector<String> instantiatesCanonical;
    std::vector<String> instantiatesUri;
    std::vector<Reference> basedOn;
    std::vector<Reference> replaces;
    Indirect<Identifier> requisition;
    String status;
    String intent;
    std::vector<CodeableConcept> category;
    String priority;
    Boolean doNotPerform;
    Indirect<CodeableConcept> code;
    std::vector<CodeableConcept> orderDetail;
    Indirect<Reference> subject;
    Indirect<Reference> encounter;
    ChoiceValue occurrence;
    ChoiceValue asNeeded;
    Primitive<DateTime> authoredOn;
    Indirect<Reference> requester;
    Indirect<CodeableConcept> performerType;
    std::vector<Reference> performer;
    std::vector<CodeableConcept> locationCode;
    std::vector<Reference> locationReference;
    std::vector<CodeableConcept> reasonCode;
    std::vector<Reference> reasonReference;
    std::vector<Reference> insurance;
    std::vector<Reference> supportingInfo;
    std::vector<Reference> specimen;
    std::vector<CodeableConcept> bodySite;
    String patientInstruction;
    std::vector<Reference> relevantHistory;

    bool decodeMember(JSON::Decoder& decoder, std::string_view key) override;
    void encodeMembers(JSON::Writer& writer) const override;
    void checkRequired(JSON::Decoder& decoder) const override;
};

} // namespace FHIR::R4

#pragma once
// A booked, proposed or cancelled meeting (FHIR Appointment); the backend's free slots come as
// proposed Appointments with their Slots in `contained`.

#include "FHIR/CodeableConcept.h"
#include "FHIR/DateTime.h"
#include "FHIR/DomainResource.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/Identifier.h"
#include "FHIR/Indirect.h"
#include "FHIR/Period.h"
#include "FHIR/Primitive.h"
#include "FHIR/Reference.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace FHIR::R4 {

class Appointment final : public DomainResource {
public:
    static constexpr std::string_view typeName = "Appointment";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    // A person, location or device taking part, with their answer.
    struct Participant : BackboneElement {
        std::vector<CodeableConcept> type;
        Indirect<Reference> actor;
        String required;
        String status;
        Indirect<Period> period;
    };

    std::vector<Identifier> identifier;
    String status;
    Indirect<CodeableConcept> cancelationReason;
    std::vector<CodeableConcept> serviceCategory;
    std::vector<CodeableConcept> serviceType;
    std::vector<CodeableConcept> specialty;
    Indirect<CodeableConcept> appointmentType;
    std::vector<CodeableConcept> reasonCode;
    std::vector<Reference> reasonReference;
    Integer priority;
    String description;
    std::vector<Reference> supportingInformation;
    Primitive<Instant> start;
    Primitive<Instant> end;
    Integer minutesDuration;
    std::vector<Reference> slot;
    Primitive<DateTime> created;
    String comment;
    String patientInstruction;
    std::vector<Reference> basedOn;
    std::vector<Participant> participant;
    std::vector<Period> requestedPeriod;

    bool decodeMember(JSON::Decoder& decoder, std::string_view key) override;
    void encodeMembers(JSON::Writer& writer) const override;
    void checkRequired(JSON::Decoder& decoder) const override;
};

} // namespace FHIR::R4

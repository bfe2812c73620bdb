/*
 * Holds an appointment as plain public members, with participants as a nested type. Single complex
 * parts sit in `Indirect` and may be empty, repeated ones sit in `Array`, and simple values are
 * primitives whose `value` is optional. The overrides at the end let the JSON code work on the
 * object through its base class.
 */
#pragma once
// A booked, proposed or cancelled meeting (FHIR Appointment); the backend's free slots come as
// proposed Appointments with their Slots in `contained`.

#include "FHIR/Array.h"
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
        Array<CodeableConcept> type;
        // May be empty even in a decoded appointment, since the required check covers `status`
        // alone; test it before following the reference.
        Indirect<Reference> actor;
        String required;
        String status;
        Indirect<Period> period;
    };

    Array<Identifier> identifier;
    String status;
    Indirect<CodeableConcept> cancelationReason;
    Array<CodeableConcept> serviceCategory;
    Array<CodeableConcept> serviceType;
    Array<CodeableConcept> specialty;
    Indirect<CodeableConcept> appointmentType;
    Array<CodeableConcept> reasonCode;
    Array<Reference> reasonReference;
    Integer priority;
    String description;
    Array<Reference> supportingInformation;
    // `start` and `end` are instants, exact points in time, while `requestedPeriod` below uses
    // DateTime bounds, which in FHIR may be as coarse as a day or a year. Neither is required by
    // `checkRequired`, so a proposal may carry one without the other.
    Primitive<Instant> start;
    Primitive<Instant> end;
    Integer minutesDuration;
    // References, not the Slot resources themselves; reading a slot's details takes a lookup.
    Array<Reference> slot;
    Primitive<DateTime> created;
    String comment;
    String patientInstruction;
    Array<Reference> basedOn;
    Array<Participant> participant;
    Array<Period> requestedPeriod;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
    void checkRequired(JSON::Decoder& decoder) const override;
};

} // namespace FHIR::R4

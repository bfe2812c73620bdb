/*
 * Holds one R4 Slot as public fields beside those of DomainResource, with overrides for its type
 * name, its JSON coding and its required elements. A slot points to its Schedule, which has no
 * list of slots in return.
 */
#pragma once
// A time slot of a schedule that may be booked (FHIR Slot).

#include "FHIR/Array.h"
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

class Slot final : public DomainResource {
public:
    static constexpr std::string_view typeName = "Slot";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    Array<Identifier> identifier;
    Array<CodeableConcept> serviceCategory;
    Array<CodeableConcept> serviceType;
    Array<CodeableConcept> specialty;
    Indirect<CodeableConcept> appointmentType;
    Indirect<Reference> schedule;
    String status;
    // An Instant and not a DateTime: a FHIR instant is given at least to the second with a time
    // zone, while a dateTime may be as coarse as a year.
    Primitive<Instant> start;
    Primitive<Instant> end;
    Boolean overbooked;
    String comment;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
    void checkRequired(JSON::Decoder& decoder) const override;
};

} // namespace FHIR::R4

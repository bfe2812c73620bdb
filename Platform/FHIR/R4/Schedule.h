/*
 * Holds one R4 Schedule as public fields on top of those of DomainResource, with overrides that
 * give its type name and its JSON coding. Unlike Slot and ServiceRequest it declares no check for
 * required elements.
 */
#pragma once
// The container of a practitioner's or location's slots (FHIR Schedule), which Slots refer to.

#include "FHIR/Array.h"
#include "FHIR/CodeableConcept.h"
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

class Schedule final : public DomainResource {
public:
    // Static, so the name can be had without an object; resourceType() returns the same text for
    // Resource::encodeJSON to write.
    static constexpr std::string_view typeName = "Schedule";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    Array<Identifier> identifier;
    Boolean active;
    Array<CodeableConcept> serviceCategory;
    Array<CodeableConcept> serviceType;
    Array<CodeableConcept> specialty;
    Array<Reference> actor;
    Indirect<Period> planningHorizon;
    String comment;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
};

} // namespace FHIR::R4

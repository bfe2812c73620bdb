/*
 * Holds a place of care, with coordinates and opening hours as nested types. A location without
 * coordinates has an empty `position`, which is distinct from a position at zero degrees.
 */
#pragma once
// A place where care is given (FHIR Location); the position keeps its exact decimal text.

#include "FHIR/Address.h"
#include "FHIR/Array.h"
#include "FHIR/CodeableConcept.h"
#include "FHIR/Coding.h"
#include "FHIR/ContactPoint.h"
#include "FHIR/DomainResource.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/Identifier.h"
#include "FHIR/Indirect.h"
#include "FHIR/Primitive.h"
#include "FHIR/Reference.h"
#include "FHIR/Time.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace FHIR::R4 {

class Location final : public DomainResource {
public:
    static constexpr std::string_view typeName = "Location";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    // Coordinates in WGS84 degrees, as exact decimals.
    struct Position : BackboneElement {
        // Longitude comes before latitude, the reverse of the common spoken order. Both have the
        // same type, so the compiler does not notice a swap.
        Primitive<Decimal> longitude;
        Primitive<Decimal> latitude;
        Primitive<Decimal> altitude;
    };
    // Opening hours on a set of weekdays.
    struct HoursOfOperation : BackboneElement {
        Array<String> daysOfWeek;
        // Absent is not the same as false: `hasValue()` tells them apart, while `valueOr(false)`
        // merges them. When it is true, the opening and closing times may well be absent.
        Boolean allDay;
        Primitive<Time> openingTime;
        Primitive<Time> closingTime;
    };

    Array<Identifier> identifier;
    String status;
    Indirect<Coding> operationalStatus;
    String name;
    Array<String> alias;
    String description;
    String mode;
    Array<CodeableConcept> type;
    Array<ContactPoint> telecom;
    Indirect<Address> address;
    Indirect<CodeableConcept> physicalType;
    Indirect<Position> position;
    Indirect<Reference> managingOrganization;
    // Points to the enclosing location, so a room in a ward in a building takes two lookups to
    // reach the building.
    Indirect<Reference> partOf;
    Array<HoursOfOperation> hoursOfOperation;
    String availabilityExceptions;
    Array<Reference> endpoint;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
};

} // namespace FHIR::R4

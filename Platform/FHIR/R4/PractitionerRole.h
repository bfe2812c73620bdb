/*
 * Links a practitioner to an organization, places and services, and adds the times of that role.
 * One person can have several roles, each a resource of its own. The times are layered: `period`
 * bounds the whole role, `availableTime` gives the weekly pattern, and `notAvailable` takes spans
 * out of it.
 */
#pragma once
// What a practitioner does where (FHIR PractitionerRole): specialties, organization, locations, hours.

#include "FHIR/Array.h"
#include "FHIR/CodeableConcept.h"
#include "FHIR/ContactPoint.h"
#include "FHIR/DomainResource.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/Identifier.h"
#include "FHIR/Indirect.h"
#include "FHIR/Period.h"
#include "FHIR/Primitive.h"
#include "FHIR/Reference.h"
#include "FHIR/Time.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace FHIR::R4 {

class PractitionerRole final : public DomainResource {
public:
    static constexpr std::string_view typeName = "PractitionerRole";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    // Weekly hours when the practitioner is available.
    struct AvailableTime : BackboneElement {
        // One entry covers several days with the same hours; a day with a morning and an afternoon
        // session takes two entries.
        Array<String> daysOfWeek;
        Boolean allDay;
        // A time of day without date or zone, so it needs a calendar day and the location's zone
        // to become an instant.
        Primitive<Time> availableStartTime;
        Primitive<Time> availableEndTime;
    };
    // A period when the practitioner is not available.
    struct NotAvailable : BackboneElement {
        String description;
        Indirect<Period> during;
    };

    Array<Identifier> identifier;
    Boolean active;
    Indirect<Period> period;
    Indirect<Reference> practitioner;
    Indirect<Reference> organization;
    Array<CodeableConcept> code;
    Array<CodeableConcept> specialty;
    Array<Reference> location;
    Array<Reference> healthcareService;
    Array<ContactPoint> telecom;
    Array<AvailableTime> availableTime;
    Array<NotAvailable> notAvailable;
    // Free text for people to read; it cannot be used to compute availability.
    String availabilityExceptions;
    Array<Reference> endpoint;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
};

} // namespace FHIR::R4

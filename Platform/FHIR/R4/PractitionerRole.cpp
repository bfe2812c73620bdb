/*
 * Maps a practitioner's role, with its weekly hours and absences, to JSON members. The hours and
 * absences have their own lists and codecs, and the role's list refers to them through
 * `availableTime` and `notAvailable`. There are no checks for required members here, so a role may
 * come without a `practitioner` or an `organization`.
 */
#include "FHIR/R4/PractitionerRole.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

template <class V> void fields(V& v, PractitionerRole::AvailableTime& t) {
    JSON::backboneElementFields(v, t);
    v.field("daysOfWeek", t.daysOfWeek);
    v.field("allDay", t.allDay);
    v.field("availableStartTime", t.availableStartTime);
    v.field("availableEndTime", t.availableEndTime);
}

FHIR_JSON_CODEC(PractitionerRole::AvailableTime)

template <class V> void fields(V& v, PractitionerRole::NotAvailable& t) {
    JSON::backboneElementFields(v, t);
    v.field("description", t.description);
    // A nested Period, so its `start` and `end` go through the period's own field list and either
    // may be absent.
    v.field("during", t.during);
}

FHIR_JSON_CODEC(PractitionerRole::NotAvailable)

template <class V> void fields(V& v, PractitionerRole& t) {
    JSON::domainResourceFields(v, t);
    v.field("identifier", t.identifier);
    v.field("active", t.active);
    v.field("period", t.period);
    v.field("practitioner", t.practitioner);
    v.field("organization", t.organization);
    v.field("code", t.code);
    v.field("specialty", t.specialty);
    v.field("location", t.location);
    v.field("healthcareService", t.healthcareService);
    v.field("telecom", t.telecom);
    v.field("availableTime", t.availableTime);
    v.field("notAvailable", t.notAvailable);
    v.field("availabilityExceptions", t.availabilityExceptions);
    v.field("endpoint", t.endpoint);
}

FHIR_JSON_RESOURCE_CODEC(PractitionerRole)

} // namespace FHIR::R4

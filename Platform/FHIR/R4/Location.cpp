/*
 * Maps a location, its coordinates and its opening hours to JSON members. The nested types come
 * first, each with its own field list and codec, and the location's list then refers to them
 * through `position` and `hoursOfOperation`. Required members are checked for coordinates alone: a
 * location without a `position` is fine, but a position has to be complete enough to place on a
 * map.
 */
#include "FHIR/R4/Location.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

using JSON::isMissing;

template <class V> void fields(V& v, Location::Position& t) {
    JSON::backboneElementFields(v, t);
    v.field("longitude", t.longitude);
    v.field("latitude", t.latitude);
    v.field("altitude", t.altitude);
}

FHIR_JSON_CODEC(Location::Position)

void checkRequired(JSON::Decoder& decoder, const Location::Position& t) {
    // `altitude` is left out of these tests, so a position with longitude and latitude alone
    // passes. The two tests are separate, not an else chain, so a missing longitude does not by
    // itself hide a missing latitude.
    if (isMissing(t.longitude))
        decoder.failMissing("longitude");
    if (isMissing(t.latitude))
        decoder.failMissing("latitude");
}

template <class V> void fields(V& v, Location::HoursOfOperation& t) {
    JSON::backboneElementFields(v, t);
    v.field("daysOfWeek", t.daysOfWeek);
    v.field("allDay", t.allDay);
    v.field("openingTime", t.openingTime);
    v.field("closingTime", t.closingTime);
}

FHIR_JSON_CODEC(Location::HoursOfOperation)

template <class V> void fields(V& v, Location& t) {
    JSON::domainResourceFields(v, t);
    v.field("identifier", t.identifier);
    v.field("status", t.status);
    v.field("operationalStatus", t.operationalStatus);
    v.field("name", t.name);
    v.field("alias", t.alias);
    v.field("description", t.description);
    v.field("mode", t.mode);
    v.field("type", t.type);
    v.field("telecom", t.telecom);
    v.field("address", t.address);
    v.field("physicalType", t.physicalType);
    v.field("position", t.position);
    v.field("managingOrganization", t.managingOrganization);
    v.field("partOf", t.partOf);
    v.field("hoursOfOperation", t.hoursOfOperation);
    v.field("availabilityExceptions", t.availabilityExceptions);
    v.field("endpoint", t.endpoint);
}

FHIR_JSON_RESOURCE_CODEC(Location)

} // namespace FHIR::R4

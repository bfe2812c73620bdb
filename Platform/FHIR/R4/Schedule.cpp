/*
 * Pairs each JSON member name of an R4 Schedule with the field that holds its value, for any
 * visitor type V, starting with the members shared by domain resources.
 */
#include "FHIR/R4/Schedule.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

template <class V> void fields(V& v, Schedule& t) {
    JSON::domainResourceFields(v, t);
    v.field("identifier", t.identifier);
    v.field("active", t.active);
    v.field("serviceCategory", t.serviceCategory);
    v.field("serviceType", t.serviceType);
    v.field("specialty", t.specialty);
    v.field("actor", t.actor);
    v.field("planningHorizon", t.planningHorizon);
    v.field("comment", t.comment);
}

FHIR_JSON_RESOURCE_CODEC(Schedule)

} // namespace FHIR::R4

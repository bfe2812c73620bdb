/*
 * Ties ContactPoint's members to their JSON names in a single list that serves reading and writing
 * alike.
 */
#include "FHIR/ContactPoint.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, ContactPoint& t) {
    JSON::elementFields(v, t);
    v.field("system", t.system);
    v.field("value", t.value);
    v.field("use", t.use);
    v.field("rank", t.rank);
    v.field("period", t.period);
}

FHIR_JSON_CODEC(ContactPoint)

} // namespace FHIR

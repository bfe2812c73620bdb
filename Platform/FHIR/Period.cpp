/*
 * Lists a period's JSON members, the inherited element members first, for the codec.
 */
#include "FHIR/Period.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, Period& t) {
    JSON::elementFields(v, t);
    v.field("start", t.start);
    v.field("end", t.end);
}

FHIR_JSON_CODEC(Period)

} // namespace FHIR

/*
 * Pairs Identifier's members with their JSON names for both directions; type, period and assigner
 * are held indirectly.
 */
#include "FHIR/Identifier.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, Identifier& t) {
    JSON::elementFields(v, t);
    v.field("use", t.use);
    v.field("type", t.type);
    v.field("system", t.system);
    v.field("value", t.value);
    v.field("period", t.period);
    v.field("assigner", t.assigner);
}

FHIR_JSON_CODEC(Identifier)

} // namespace FHIR

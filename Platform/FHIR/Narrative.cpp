/*
 * Hands a visitor the inherited element fields, then the status and div.
 */
#include "FHIR/Narrative.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, Narrative& t) {
    JSON::elementFields(v, t);
    v.field("status", t.status);
    v.field("div", t.div);
}

FHIR_JSON_CODEC(Narrative)

} // namespace FHIR

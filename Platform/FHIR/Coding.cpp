/*
 * Pairs Coding's members with their JSON names once, after those shared by every element, for
 * decoding and encoding.
 */
#include "FHIR/Coding.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, Coding& t) {
    JSON::elementFields(v, t);
    v.field("system", t.system);
    v.field("version", t.version);
    v.field("code", t.code);
    v.field("display", t.display);
    v.field("userSelected", t.userSelected);
}

FHIR_JSON_CODEC(Coding)

} // namespace FHIR

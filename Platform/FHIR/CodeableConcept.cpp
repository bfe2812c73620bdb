/*
 * One list of CodeableConcept's members and their JSON names serves decoding and encoding.
 */
#include "FHIR/CodeableConcept.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, CodeableConcept& t) {
    JSON::elementFields(v, t);
    v.field("coding", t.coding);
    v.field("text", t.text);
}

FHIR_JSON_CODEC(CodeableConcept)

} // namespace FHIR

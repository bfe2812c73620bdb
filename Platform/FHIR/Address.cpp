/*
 * Pairs each Address member with its JSON name, after the fields common to elements, for the codec
 * macro; a new member must be listed here too.
 */
#include "FHIR/Address.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, Address& t) {
    JSON::elementFields(v, t);
    v.field("use", t.use);
    v.field("type", t.type);
    v.field("text", t.text);
    v.field("line", t.line);
    v.field("city", t.city);
    v.field("district", t.district);
    v.field("state", t.state);
    v.field("postalCode", t.postalCode);
    v.field("country", t.country);
    v.field("period", t.period);
}

FHIR_JSON_CODEC(Address)

} // namespace FHIR

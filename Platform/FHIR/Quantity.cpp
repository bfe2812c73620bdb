/*
 * Maps a measured amount to its JSON members, with `value` as a Decimal rather than a
 * floating-point number.
 */
#include "FHIR/Quantity.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, Quantity& t) {
    JSON::elementFields(v, t);
    v.field("value", t.value);
    // A `comparator` of "<" beside a `value` of 5 means less than 5, so `value` must not be read
    // alone.
    v.field("comparator", t.comparator);
    v.field("unit", t.unit);
    v.field("system", t.system);
    v.field("code", t.code);
}

FHIR_JSON_CODEC(Quantity)

} // namespace FHIR

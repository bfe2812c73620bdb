/*
 * Lists HumanName's members for both JSON directions, the shared element members first; given,
 * prefix and suffix are arrays.
 */
#include "FHIR/HumanName.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, HumanName& t) {
    JSON::elementFields(v, t);
    v.field("use", t.use);
    v.field("text", t.text);
    v.field("family", t.family);
    v.field("given", t.given);
    v.field("prefix", t.prefix);
    v.field("suffix", t.suffix);
    v.field("period", t.period);
}

FHIR_JSON_CODEC(HumanName)

} // namespace FHIR

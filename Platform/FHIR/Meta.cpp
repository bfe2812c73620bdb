/*
 * Hands Meta's members to a visitor as name and value pairs, inherited element fields first, in
 * the order listed.
 */
#include "FHIR/Meta.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, Meta& t) {
    JSON::elementFields(v, t);
    v.field("versionId", t.versionId);
    v.field("lastUpdated", t.lastUpdated);
    v.field("source", t.source);
    v.field("profile", t.profile);
    v.field("security", t.security);
    v.field("tag", t.tag);
}

FHIR_JSON_CODEC(Meta)

} // namespace FHIR

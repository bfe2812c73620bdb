/*
 * Defines the copying, moving and JSON member list of Reference.
 */
#include "FHIR/Reference.h"

#include "FHIR/Identifier.h"
#include "FHIR/JSON/Fields.h"

namespace FHIR {

// These are defaulted here and not in the header, which only forward-declares Identifier; the
// boxed identifier is copied and destroyed where its full type is known.
Reference::Reference() = default;
Reference::Reference(const Reference&) = default;
Reference::Reference(Reference&&) noexcept = default;
Reference& Reference::operator=(const Reference&) = default;
Reference& Reference::operator=(Reference&&) noexcept = default;
Reference::~Reference() = default;

template <class V> void fields(V& v, Reference& t) {
    JSON::elementFields(v, t);
    v.field("reference", t.reference);
    v.field("type", t.type);
    v.field("identifier", t.identifier);
    v.field("display", t.display);
}

FHIR_JSON_CODEC(Reference)

} // namespace FHIR

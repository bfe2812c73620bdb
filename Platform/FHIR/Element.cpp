#include "FHIR/Element.h"

#include "FHIR/Extension.h"
#include "FHIR/JSON/Fields.h"

namespace FHIR {

Element::Element() = default;
Element::Element(const Element&) = default;
Element::Element(Element&&) noexcept = default;
Element& Element::operator=(const Element&) = default;
Element& Element::operator=(Element&&) noexcept = default;
Element::~Element() = default;

// The `_name` twin of a primitive: its id and extensions.
template <class V> void fields(V& v, Element& t) {
    JSON::elementFields(v, t);
}

FHIR_JSON_CODEC(Element)

} // namespace FHIR

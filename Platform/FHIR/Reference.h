#pragma once
// A link from one resource to another (FHIR Reference): a literal reference such as
// "Practitioner/pr7", a logical identifier, and a display text.

#include "FHIR/Indirect.h"
#include "FHIR/Primitive.h"

namespace FHIR {

struct Identifier;

struct Reference : Element {
    String reference;
    String type;
    // Boxed: an Identifier refers to its assigner through a Reference.
    Indirect<Identifier> identifier;
    String display;

    Reference();
    Reference(const Reference&);
    Reference(Reference&&) noexcept;
    Reference& operator=(const Reference&);
    Reference& operator=(Reference&&) noexcept;
    ~Reference();
};

} // namespace FHIR

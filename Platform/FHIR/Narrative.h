#pragma once
// The human-readable XHTML summary of a resource (FHIR Narrative).

#include "FHIR/Primitive.h"

namespace FHIR {

struct Narrative : Element {
    String status;
    String div; // XHTML, kept as text
};

} // namespace FHIR

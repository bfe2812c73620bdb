#pragma once
// A code from a code system (FHIR Coding): system, version, code and display.

#include "FHIR/Primitive.h"

namespace FHIR {

struct Coding : Element {
    String system;
    String version;
    String code;
    String display;
    Boolean userSelected;
};

} // namespace FHIR

#pragma once
// A measured amount with its unit (FHIR Quantity); the value keeps its exact decimal text.

#include "FHIR/Decimal.h"
#include "FHIR/Primitive.h"

namespace FHIR {

struct Quantity : Element {
    Primitive<Decimal> value;
    String comparator;
    String unit;
    String system;
    String code;
};

} // namespace FHIR

#pragma once
// A time range with an optional start and end (FHIR Period).

#include "FHIR/DateTime.h"
#include "FHIR/Primitive.h"

namespace FHIR {

struct Period : Element {
    Primitive<DateTime> start;
    Primitive<DateTime> end;
};

} // namespace FHIR

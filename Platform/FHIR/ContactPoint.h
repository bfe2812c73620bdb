#pragma once
// A phone number, e-mail address or other way to reach someone (FHIR ContactPoint).

#include "FHIR/Indirect.h"
#include "FHIR/Period.h"

#include <optional>

namespace FHIR {

struct ContactPoint : Element {
    String system;
    String value;
    String use;
    Integer rank;
    Indirect<Period> period;
};

} // namespace FHIR

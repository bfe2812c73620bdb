#pragma once
// A phone number, e-mail address or other way to reach someone (FHIR ContactPoint).

#include "FHIR/Period.h"

#include <optional>

namespace FHIR {

struct ContactPoint : Element {
    String system;
    String value;
    String use;
    Integer rank;
    std::optional<Period> period;
};

} // namespace FHIR

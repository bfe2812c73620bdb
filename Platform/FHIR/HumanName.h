#pragma once
// A person's name in its parts (FHIR HumanName).

#include "FHIR/Indirect.h"
#include "FHIR/Period.h"

#include <optional>
#include <vector>

namespace FHIR {

struct HumanName : Element {
    String use;
    String text;
    String family;
    std::vector<String> given;
    std::vector<String> prefix;
    std::vector<String> suffix;
    Indirect<Period> period;
};

} // namespace FHIR

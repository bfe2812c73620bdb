#pragma once
// A person's name in its parts (FHIR HumanName).

#include "FHIR/Array.h"
#include "FHIR/Indirect.h"
#include "FHIR/Period.h"

#include <optional>
#include <vector>

namespace FHIR {

struct HumanName : Element {
    String use;
    String text;
    String family;
    Array<String> given;
    Array<String> prefix;
    Array<String> suffix;
    Indirect<Period> period;
};

} // namespace FHIR

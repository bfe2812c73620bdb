#pragma once
// A postal or physical address (FHIR Address).

#include "FHIR/Indirect.h"
#include "FHIR/Period.h"

#include <optional>
#include <vector>

namespace FHIR {

struct Address : Element {
    String use;
    String type;
    String text;
    std::vector<String> line;
    String city;
    String district;
    String state;
    String postalCode;
    String country;
    Indirect<Period> period;
};

} // namespace FHIR

#pragma once
// A postal or physical address (FHIR Address).

#include "FHIR/Array.h"
#include "FHIR/Indirect.h"
#include "FHIR/Period.h"

#include <optional>
#include <vector>

namespace FHIR {

struct Address : Element {
    String use;
    String type;
    String text;
    Array<String> line;
    String city;
    String district;
    String state;
    String postalCode;
    String country;
    Indirect<Period> period;
};

} // namespace FHIR

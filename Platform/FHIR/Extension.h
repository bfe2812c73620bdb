#pragma once
// Additional information that is not part of a resource's base definition (FHIR Extension): a `url`
// naming it, a value of one of many types (value[x]) or nested extensions.

#include "FHIR/ChoiceValue.h"
#include "FHIR/Element.h"
#include "FHIR/Text.h"

#include <string>

namespace FHIR {

struct Extension : Element {
    Text url;
    ChoiceValue value;
};

} // namespace FHIR

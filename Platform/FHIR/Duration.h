#pragma once
// A length of time (FHIR Duration): a Quantity in time units.

#include "FHIR/Quantity.h"

namespace FHIR {

struct Duration : Quantity {};

} // namespace FHIR

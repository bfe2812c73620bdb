#pragma once
// The STU3 Patient. What the app reads of it (the address lines, city, district, state, postal code
// and country) has the same JSON shape as in R4, and unknown STU3-only elements (`animal`) are kept,
// so the R4 model serves for both.

#include "FHIR/R4/Patient.h"

namespace FHIR::STU3 {

using Patient = R4::Patient;

} // namespace FHIR::STU3

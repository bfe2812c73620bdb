#pragma once
// The STU3 patient's first address on one line: its lines with a value, then the city,
// district, state, country and postal code that carry one, joined by ", " ("-" without an
// address). A part whose value is empty still adds its ", ", so an empty last part leaves a
// trailing comma; only spaces and tabs are trimmed from the ends.

#include "FHIR/STU3/Patient.h"

#include <string>

namespace VantraCore {

std::string addressToDisplay(const FHIR::STU3::Patient& patient);

// The part as it is when nothing precedes it, else ", " and the part.
std::string checkfullAddress(bool isEmptyText, const std::string& addressType);

} // namespace VantraCore

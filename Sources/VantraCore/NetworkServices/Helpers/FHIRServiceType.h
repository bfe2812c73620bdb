#pragma once
// Which FHIR server an answer came from; the conversions follow that server's conventions
// where the two differ (only the patient's name, address and coordinates do).

#include <string>

namespace VantraCore {

enum class FHIRServiceType { EPIC, HAPI };

// The source's base URL in the current environment, read afresh at each call; ends with "/".
std::string baseURL(FHIRServiceType service);

} // namespace VantraCore

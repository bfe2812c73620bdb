#pragma once
// Which FHIR server an answer came from; the conversions follow that server's conventions
// where the two differ (only the patient's name, address and coordinates do).

namespace VantraCore {

enum class FHIRServiceType { EPIC, HAPI };

} // namespace VantraCore

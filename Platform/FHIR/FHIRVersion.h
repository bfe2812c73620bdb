#pragma once
// The FHIR releases the app speaks: R4 (4.0.1) for almost everything, STU3 (3.0.2) for Binary reads.

namespace FHIR {

enum class FHIRVersion { r4, stu3 };

} // namespace FHIR

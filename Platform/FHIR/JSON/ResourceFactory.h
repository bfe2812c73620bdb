#pragma once
// Internal: the model class for a `resourceType` name in one FHIR release.

#include "FHIR/FHIRVersion.h"

#include <memory>
#include <string_view>

namespace FHIR {
class Resource;
}

namespace FHIR::JSON {

// An empty resource of the named type, or nullptr when the release's models do not cover it.
std::shared_ptr<Resource> makeResource(FHIRVersion version, std::string_view resourceType);

} // namespace FHIR::JSON

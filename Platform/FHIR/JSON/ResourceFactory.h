#pragma once
// Internal: the model class for a `resourceType` name in one FHIR release.

#include "FHIR/FHIRVersion.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace FHIR {
class Resource;
}

namespace FHIR::JSON {

// An empty resource of the named type, or nullptr when the release's models do not cover it.
// `size` receives the bytes the empty model takes (for the decoder's memory budget).
std::shared_ptr<Resource> makeResource(FHIRVersion version, std::string_view resourceType,
                                       size_t* size = nullptr);

} // namespace FHIR::JSON

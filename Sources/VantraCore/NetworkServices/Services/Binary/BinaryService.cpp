/*
 * Fetches one binary by id through fetchResource, which hands back the R4 resource itself rather
 * than an app model.
 */
#include "VantraCore/NetworkServices/Services/Binary/BinaryService.h"

#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

#include "FHIR/R4/Binary.h"

namespace VantraCore {

std::shared_ptr<FHIR::R4::Binary> BinaryService::fetchBinaryData(const std::string& binaryID) {
    return fetchResource<FHIR::R4::Binary>(Endpoints::binaryDetails(binaryID));
}

} // namespace VantraCore

/*
 * Passes an id or search payload to its endpoint and returns the converted location models.
 */
#include "VantraCore/NetworkServices/Services/Location/VTLocationService.h"

#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

namespace VantraCore {

std::shared_ptr<VTLocationModel> VTLocationService::fetchLocationDetails(const std::string& locationID) {
    // value_or merges an empty optional into nullptr, leaving the caller a single test for no
    // location.
    return fetchConverted<std::shared_ptr<VTLocationModel>>(Endpoints::locationDetails(locationID))
        .value_or(nullptr);
}

std::optional<std::vector<std::shared_ptr<VTLocationModel>>>
VTLocationService::fetchLocationList(const std::optional<VTLocationListPayload>& locationServiceModel) {
    // An absent payload is passed on as it is; the endpoint handles that case.
    return fetchConverted<std::vector<std::shared_ptr<VTLocationModel>>>(
        Endpoints::locationList(locationServiceModel));
}

} // namespace VantraCore

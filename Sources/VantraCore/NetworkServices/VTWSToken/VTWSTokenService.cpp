/*
 * Fetches a token in two steps: the service manager builds the request, then the network manager
 * sends it and yields the decoded model.
 */
#include "VantraCore/NetworkServices/VTWSToken/VTWSTokenService.h"

#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

namespace VantraCore {

VTWSTokenModel VTWSTokenService::fetchVTWSToken() {
    const auto request = serviceManager()->request(Endpoints::vtwsToken());
    return networkManager()->makeAPICall<VTWSTokenModel>(request);
}

} // namespace VantraCore

/*
 * Sends the public key's modulus, authorised by the exchanged token, and decodes the answer as a
 * DynamicClientModel. The clientID passed in identifies the app making the request; the newly
 * issued id comes back in the model.
 */
#include "VantraCore/NetworkServices/DynamicClientRegistration/RegistrationService.h"

#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

namespace VantraCore {

DynamicClientModel RegistrationService::registerForDynamicClient(const std::string& clientID,
                                                                 const std::string& encodedPubKey,
                                                                 const std::string& tokenType,
                                                                 const std::string& token) {
    const auto request =
        serviceManager()->request(Endpoints::registration(clientID, encodedPubKey, tokenType, token));
    return networkManager()->makeAPICall<DynamicClientModel>(request);
}

} // namespace VantraCore

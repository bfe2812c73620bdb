/*
 * Sends the signed assertion with the client id it was made for and decodes the answer as a
 * JWTBearerModel, leaving storage to the caller.
 */
#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerService.h"

#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

namespace VantraCore {

JWTBearerModel JWTBearerService::getAccessToken(const std::string& signedJWTToken,
                                                const std::string& dynamicClientID) {
    const auto request = serviceManager()->request(Endpoints::token(signedJWTToken, dynamicClientID));
    return networkManager()->makeAPICall<JWTBearerModel>(request);
}

} // namespace VantraCore

/*
 * Builds the code-exchange request from the code and its verifier, sends it and decodes the answer
 * as an AccessTokenModel; it keeps no result, and errors pass to the caller.
 */
#include "VantraCore/NetworkServices/DynamicClientRegistration/ExchangeAuthToTokenService.h"

#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

namespace VantraCore {

AccessTokenModel ExchangeAuthToTokenService::exchangeAuthForAccessToken(const std::string& authCode,
                                                                        const std::string& codeVerifier) {
    const auto request = serviceManager()->request(Endpoints::exchangeAccessToken(authCode, codeVerifier));
    return networkManager()->makeAPICall<AccessTokenModel>(request);
}

} // namespace VantraCore

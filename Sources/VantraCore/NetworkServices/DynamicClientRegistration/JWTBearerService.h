#pragma once
// Obtains the EHR access token the app keeps with a JWT-bearer grant signed by the app's key.

#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerModel.h"
#include "VantraCore/NetworkServices/Helpers/BaseService.h"

#include <string>

namespace VantraCore {

class JWTBearerServiceProtocol {
public:
    virtual ~JWTBearerServiceProtocol() = default;
    // Throws the request builder's or the network manager's error unchanged.
    virtual JWTBearerModel getAccessToken(const std::string& signedJWTToken,
                                          const std::string& dynamicClientID) = 0;
};

class JWTBearerService final : public BaseService, public JWTBearerServiceProtocol {
public:
    using BaseService::BaseService;
    JWTBearerModel getAccessToken(const std::string& signedJWTToken,
                                  const std::string& dynamicClientID) override;
};

} // namespace VantraCore

#pragma once
// Obtains the EHR access token the app keeps with a JWT-bearer grant signed by the app's key.

#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerModel.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerServiceProtocol.h"
#include "VantraCore/NetworkServices/Helpers/BaseService.h"

#include <string>

namespace VantraCore {

class JWTBearerService final : public BaseService, public JWTBearerServiceProtocol {
public:
    using BaseService::BaseService;
    JWTBearerModel getAccessToken(const std::string& signedJWTToken,
                                  const std::string& dynamicClientID) override;
};

} // namespace VantraCore

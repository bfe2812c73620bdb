#pragma once
// Exchanges the OAuth authorisation code for the short-lived token that authorises registration.

#include "VantraCore/NetworkServices/DynamicClientRegistration/AccessTokenModel.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/ExchangeAuthToTokenServiceProtocol.h"
#include "VantraCore/NetworkServices/Helpers/BaseService.h"

#include <string>

namespace VantraCore {

class ExchangeAuthToTokenService final : public BaseService, public ExchangeAuthToTokenServiceProtocol {
public:
    using BaseService::BaseService;
    AccessTokenModel exchangeAuthForAccessToken(const std::string& authCode,
                                                const std::string& codeVerifier) override;
};

} // namespace VantraCore

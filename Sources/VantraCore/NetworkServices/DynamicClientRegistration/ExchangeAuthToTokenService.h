#pragma once
// Exchanges the OAuth authorisation code for the short-lived token that authorises registration.

#include "VantraCore/NetworkServices/DynamicClientRegistration/AccessTokenModel.h"
#include "VantraCore/NetworkServices/Helpers/BaseService.h"

#include <string>

namespace VantraCore {

class ExchangeAuthToTokenServiceProtocol {
public:
    virtual ~ExchangeAuthToTokenServiceProtocol() = default;
    // Throws the request builder's or the network manager's error unchanged.
    // `codeVerifier` is the PKCE verifier of the attempt that received the code.
    virtual AccessTokenModel exchangeAuthForAccessToken(const std::string& authCode,
                                                        const std::string& codeVerifier) = 0;
};

class ExchangeAuthToTokenService final : public BaseService, public ExchangeAuthToTokenServiceProtocol {
public:
    using BaseService::BaseService;
    AccessTokenModel exchangeAuthForAccessToken(const std::string& authCode,
                                                const std::string& codeVerifier) override;
};

} // namespace VantraCore

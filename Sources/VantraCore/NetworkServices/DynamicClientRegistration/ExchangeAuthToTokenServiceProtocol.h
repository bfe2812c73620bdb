#pragma once
// Exchanges the OAuth authorisation code for the short-lived token that authorises registration.
// The interface, so screens and tests can stand in a fake.

#include "VantraCore/NetworkServices/DynamicClientRegistration/AccessTokenModel.h"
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

} // namespace VantraCore

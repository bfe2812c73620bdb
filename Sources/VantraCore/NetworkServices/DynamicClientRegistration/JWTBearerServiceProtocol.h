#pragma once
// Obtains the EHR access token the app keeps with a JWT-bearer grant signed by the app's key.
// The interface, so screens and tests can stand in a fake.

#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerModel.h"
#include <string>

namespace VantraCore {

class JWTBearerServiceProtocol {
public:
    virtual ~JWTBearerServiceProtocol() = default;
    // Throws the request builder's or the network manager's error unchanged.
    virtual JWTBearerModel getAccessToken(const std::string& signedJWTToken,
                                          const std::string& dynamicClientID) = 0;
};

} // namespace VantraCore

#pragma once
// Registers this installation at the EHR as a dynamic client whose key is the given RSA modulus.
// The interface, so screens and tests can stand in a fake.

#include "VantraCore/NetworkServices/DynamicClientRegistration/DynamicClientModel.h"
#include <string>

namespace VantraCore {

class RegistrationServiceProtocol {
public:
    virtual ~RegistrationServiceProtocol() = default;
    // Throws the request builder's or the network manager's error unchanged.
    virtual DynamicClientModel registerForDynamicClient(const std::string& clientID,
                                                        const std::string& encodedPubKey,
                                                        const std::string& tokenType,
                                                        const std::string& token) = 0;
};

} // namespace VantraCore

#pragma once
// Registers this installation at the EHR as a dynamic client whose key is the given RSA modulus.

#include "VantraCore/NetworkServices/DynamicClientRegistration/DynamicClientModel.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/RegistrationServiceProtocol.h"
#include "VantraCore/NetworkServices/Helpers/BaseService.h"

#include <string>

namespace VantraCore {

class RegistrationService final : public BaseService, public RegistrationServiceProtocol {
public:
    using BaseService::BaseService;
    DynamicClientModel registerForDynamicClient(const std::string& clientID, const std::string& encodedPubKey,
                                                const std::string& tokenType,
                                                const std::string& token) override;
};

} // namespace VantraCore

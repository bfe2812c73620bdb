#pragma once
// Asks the backend for a client-credentials token; neither stores nor caches it.

#include "VantraCore/NetworkServices/Helpers/BaseService.h"
#include "VantraCore/NetworkServices/VTWSToken/VTWSTokenModel.h"

#include <string>

namespace VantraCore {

class VTWSTokenServiceProtocol {
public:
    virtual ~VTWSTokenServiceProtocol() = default;
    // Throws the request builder's or the network manager's error unchanged.
    virtual VTWSTokenModel fetchVTWSToken() = 0;
};

class VTWSTokenService final : public BaseService, public VTWSTokenServiceProtocol {
public:
    using BaseService::BaseService;
    VTWSTokenModel fetchVTWSToken() override;
};

} // namespace VantraCore

#pragma once
// Asks the backend for a client-credentials token; neither stores nor caches it.

#include "VantraCore/NetworkServices/Helpers/BaseService.h"
#include "VantraCore/NetworkServices/VTWSToken/VTWSTokenModel.h"
#include "VantraCore/NetworkServices/VTWSToken/VTWSTokenServiceProtocol.h"

#include <string>

namespace VantraCore {

class VTWSTokenService final : public BaseService, public VTWSTokenServiceProtocol {
public:
    using BaseService::BaseService;
    VTWSTokenModel fetchVTWSToken() override;
};

} // namespace VantraCore

#pragma once
// Care locations from the product backend, one exchange per call.

#include "VantraCore/NetworkServices/Helpers/BaseService.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"

namespace VantraCore {

class VTLocationService final : public BaseService, public VTLocationServiceProtocol {
public:
    using BaseService::BaseService;

    std::shared_ptr<VTLocationModel> fetchLocationDetails(const std::string& locationID) override;
    std::optional<std::vector<std::shared_ptr<VTLocationModel>>>
    fetchLocationList(const std::optional<VTLocationListPayload>& locationServiceModel) override;
};

} // namespace VantraCore

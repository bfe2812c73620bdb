#pragma once
// Reads the find-care filter's lists from the resource bundle, anew on every call. Made like
// every domain service, though all its data is local: the network and service managers are
// kept but never used.

#include "VantraCore/NetworkServices/Helpers/BaseService.h"
#include "VantraCore/NetworkServices/Services/FindCare/VTFindCareFilterServiceProtocol.h"

namespace VantraCore {

class VTFindCareFilterService final : public BaseService, public VTFindCareFilterServiceProtocol {
public:
    using BaseService::BaseService;

    std::vector<VTLanguageModel> fetchLanguageList() override;
    std::vector<VTLocationTypeModel> fetchLocationTypeList() override;
};

} // namespace VantraCore

#pragma once
// The screen that opened the filter: receives, at Apply, the filters the patient applied and the
// search area chosen there (none when there is none).

#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilter.h"

#include <optional>
#include <vector>

namespace VantraCore {

struct VTGMPlaceDetailModel;

class VTFindCareViewControllerDelegate {
public:
    virtual ~VTFindCareViewControllerDelegate() = default;
    virtual void didUpdateData(const std::vector<VTFindCareFilter>& data,
                               const std::optional<VTGMPlaceDetailModel>& selectedLocation) = 0;
};

} // namespace VantraCore

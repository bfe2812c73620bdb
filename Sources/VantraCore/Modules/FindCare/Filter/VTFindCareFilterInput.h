#pragma once
// What the filter flow opens with: who receives the result (held strongly here; the filter
// screen keeps it weakly), the filters chosen so far and which option lists to offer.

#include "VantraCore/Modules/FindCare/Filter/VTFilterScreenType.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilter.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareViewControllerDelegate.h"

#include <memory>
#include <vector>

namespace VantraCore {

struct VTFindCareFilterInput {
    std::shared_ptr<VTFindCareViewControllerDelegate> delegate;
    std::vector<VTFindCareFilter> selectedFilters;
    VTFilterScreenType screenType = VTFilterScreenType::all;
};

} // namespace VantraCore

#pragma once
// What the place search opens with: how it is shown and who receives the place. The record holds
// the caller strongly; the search screen keeps it weakly.

#include "VantraCore/Modules/Location/Search/VTLocationSearchViewControllerDelegate.h"
#include "VantraCore/Modules/Location/Search/VTViewControllerPresenterType.h"

#include <memory>

namespace VantraCore {

struct VTLocationSearchCoordinatorInput {
    VTViewControllerPresenterType presenterType = VTViewControllerPresenterType::present;
    std::shared_ptr<VTLocationSearchViewControllerDelegate> delegate;
};

} // namespace VantraCore

#pragma once
// Opens the find-care home on a navigation controller and leads from it to the find-care search
// (with the field transition), the speciality page and the place search (presented). The screen
// keeps this coordinator; the coordinator keeps the navigation controller weakly, so the screen,
// its coordinator and its view model go when the screen is popped.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTLocationSearchViewControllerDelegate;
struct VTSpecialityDetailCoordinatorInput;

class VTFindCareHomeCoordinator : public VTNavigationCoordinator,
                                  public std::enable_shared_from_this<VTFindCareHomeCoordinator> {
public:
    explicit VTFindCareHomeCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    using VTNavigationCoordinator::start;
    // Builds the speciality service, view model and screen and pushes the screen, animated.
    void start() override;

    void navigateToFindCareSearch();
    void navigateToSpecialityDetailPage(const VTSpecialityDetailCoordinatorInput& data);
    void navigateToLocationSearch(const std::shared_ptr<VTLocationSearchViewControllerDelegate>& delegate);

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore

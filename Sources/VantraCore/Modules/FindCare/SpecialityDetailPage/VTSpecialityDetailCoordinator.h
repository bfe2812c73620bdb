#pragma once
// Opens the speciality page on a navigation controller and leads from it to the find-care
// search (with the search-field transition as the navigation controller's delegate), the
// practitioner screen and the provider filter (both with the delegate cleared first, so they
// move with the standard animations). The screen keeps this coordinator; the coordinator keeps
// the navigation controller weakly and none of the coordinators it creates.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>
#include <vector>

namespace UIKit {
class UINavigationController;
class UINavigationControllerDelegate;
} // namespace UIKit

namespace VantraCore {

class VTFindCareViewControllerDelegate;
struct VTFindCareFilter;
struct VTPractitionerDetailInput;

class VTSpecialityDetailCoordinator : public VTNavigationCoordinator,
                                      public std::enable_shared_from_this<VTSpecialityDetailCoordinator> {
public:
    // The transition comes from the creators' table; without that row the search opens with the
    // standard push.
    explicit VTSpecialityDetailCoordinator(
        std::shared_ptr<UIKit::UINavigationController> navigationController);

    using VTNavigationCoordinator::start;
    // A VTSpecialityDetailCoordinatorInput builds the page and pushes it, animated, leaving the
    // navigation controller's delegate as it is; any other data does nothing.
    void start(const std::any& data) override;

    void navigateToFindCareSearch();
    void navigateToPractitionerDetails(const VTPractitionerDetailInput& data);
    void presentFilterViewController(const std::shared_ptr<VTFindCareViewControllerDelegate>& delegate,
                                     const std::vector<VTFindCareFilter>& selectedFilters);

    std::shared_ptr<UIKit::UINavigationController> navigationController() const {
        return navigationController_.lock();
    }
    const std::shared_ptr<UIKit::UINavigationControllerDelegate>& transitionCoordinator() const {
        return transitionCoordinator_;
    }

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
    const std::shared_ptr<UIKit::UINavigationControllerDelegate> transitionCoordinator_;
};

} // namespace VantraCore

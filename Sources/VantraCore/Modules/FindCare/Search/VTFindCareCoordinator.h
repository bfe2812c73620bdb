#pragma once
// Opens the find-care search on a navigation controller, with the search-field transition as
// the navigation controller's delegate for the push (and the later pop), and leads from the
// search to the filter, the practitioner and location details, the place search and the
// speciality page. Each of those first clears the navigation controller's delegate, so they
// move with the standard animations. The screen keeps this coordinator; the coordinator keeps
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
class VTLocationModel;
class VTLocationSearchViewControllerDelegate;
struct VTFindCareFilter;
struct VTPractitionerDetailInput;
struct VTSpecialityDetailCoordinatorInput;

class VTFindCareCoordinator : public VTNavigationCoordinator,
                              public std::enable_shared_from_this<VTFindCareCoordinator> {
public:
    // The transition comes from the creators' table; without that row the push has no delegate.
    explicit VTFindCareCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    using VTNavigationCoordinator::start;
    // Builds the services, view model and screen and pushes the screen, animated.
    void start() override;

    void presentFilterViewController(const std::shared_ptr<VTFindCareViewControllerDelegate>& delegate,
                                     const std::vector<VTFindCareFilter>& selectedFilters);
    void navigateToPractitionerDetails(const VTPractitionerDetailInput& data);
    void navigateToLocationDetails(const std::shared_ptr<VTLocationModel>& data);
    void navigateToLocationSearch(const std::shared_ptr<VTLocationSearchViewControllerDelegate>& delegate);
    void navigateToSpecialityDetail(const VTSpecialityDetailCoordinatorInput& data);

    const std::shared_ptr<UIKit::UINavigationControllerDelegate>& transitionCoordinator() const {
        return transitionCoordinator_;
    }

private:
    // The navigation controller with its delegate cleared, or none when it is gone.
    std::shared_ptr<UIKit::UINavigationController> leavingSearch() const;

    std::weak_ptr<UIKit::UINavigationController> navigationController_;
    const std::shared_ptr<UIKit::UINavigationControllerDelegate> transitionCoordinator_;
};

} // namespace VantraCore

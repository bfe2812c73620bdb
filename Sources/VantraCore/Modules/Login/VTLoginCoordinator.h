#pragma once
// Shows sign-in on the application window: builds the sign-in screen with its
// view model and registration manager, makes it the root of a navigation
// controller and that the window's root; hands over to the tab bar, opens the
// environment list on a shake, and offers the patient list. The screen keeps
// the coordinator; the coordinator refers to the window and the navigation
// controller weakly, so the whole sign-in stack goes when the window shows
// something else, and the window goes when its owner lets it go.

#include "VantraCore/Main/Coordinators/VTRootCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
class UIWindow;
} // namespace UIKit

namespace VantraCore {

class VTLoginCoordinator : public VTRootCoordinator, public std::enable_shared_from_this<VTLoginCoordinator> {
public:
    explicit VTLoginCoordinator(std::shared_ptr<UIKit::UIWindow> window);

    using VTRootCoordinator::start;
    // Main thread.
    void start() final;

    // The hub's root coordinator shows the tab bar; nothing without one.
    void navigateToFirstDestination();
    // Push on the sign-in navigation controller; nothing before start(). The environment list
    // comes through the creators table's "environmentList" row; the patient list only in
    // development builds (a pick signs in as that patient without any credential).
    void navigateToEnvironmentListPage();
    void navigateToPatientList();

    std::shared_ptr<UIKit::UIWindow> window() const { return window_.lock(); }
    std::shared_ptr<UIKit::UINavigationController> navigationController() const {
        return navigationController_.lock();
    }

private:
    const std::weak_ptr<UIKit::UIWindow> window_;
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore

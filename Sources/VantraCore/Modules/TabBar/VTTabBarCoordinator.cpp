/*
 * Creates the tabs' navigation controllers, starts a coordinator in each, and installs the
 * finished tab bar as the window's root. start() drives it all: the controllers are built first,
 * then handed to a new VTTabBarController that keeps this object alive.
 */
#include "VantraCore/Modules/TabBar/VTTabBarCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"
#include "VantraCore/Modules/TabBar/VTTabBarController.h"
#include "VantraCore/Modules/TabBar/VTTabBarItem.h"

namespace VantraCore {

namespace {

// Names a creator by pointer to member, so the creator itself is read from the shared
// VTCoordinatorCreators only when a tab is built.
struct TabCreator {
    VTCoordinatorCreators::NavigationCreator VTCoordinatorCreators::*creator;
    const char* row;
};

TabCreator creatorOf(VTTabBarItem item) {
    switch (item) {
    case VTTabBarItem::home:
        return {&VTCoordinatorCreators::home, "home"};
    case VTTabBarItem::messages:
        return {&VTCoordinatorCreators::messages, "messages"};
    case VTTabBarItem::appointments:
        return {&VTCoordinatorCreators::appointments, "appointments"};
    case VTTabBarItem::medication:
        return {&VTCoordinatorCreators::medication, "medication"};
    case VTTabBarItem::myHealth:
        break;
    }
    return {&VTCoordinatorCreators::myHealth, "myHealth"};
}

} // namespace

VTTabBarCoordinator::VTTabBarCoordinator(const std::shared_ptr<UIKit::UIWindow>& window) : window_(window) {}

void VTTabBarCoordinator::start() {
    auto controllers = createViewControllers();
    // shared_from_this() needs this coordinator to be owned by a shared_ptr already, so start()
    // cannot run from a constructor.
    auto tabBarController = UIKit::make<VTTabBarController>(shared_from_this());
    tabBarController->setViewControllers(std::move(controllers));
    if (auto window = window_.lock())
        window->setRootViewController(tabBarController);
}

std::vector<std::shared_ptr<UIKit::UIViewController>> VTTabBarCoordinator::createViewControllers() {
    std::vector<std::shared_ptr<UIKit::UIViewController>> controllers;
    const auto& creators = VTCoordinatorCreators::shared();
    for (VTTabBarItem item : allCases<VTTabBarItem>()) {
        auto controller = navigationController(item);
        // Added before its coordinator is made, so a tab without one keeps its place and the later
        // tabs do not shift.
        controllers.push_back(controller);
        const TabCreator tab = creatorOf(item);
        if (auto coordinator = VTCoordinatorCreators::make(creators.*tab.creator, tab.row, controller)) {
            coordinator->start();
            // Kept here, because the local pointer would otherwise be dropped at the end of the
            // iteration.
            childCoordinators_.push_back(std::move(coordinator));
        }
    }
    return controllers;
}

} // namespace VantraCore

/*
 * Pushes a newly made profile screen and hands it shared ownership of this coordinator, so start()
 * needs an object that a shared_ptr already holds. With the navigation controller gone it does
 * nothing.
 */
#include "VantraCore/Modules/Home/Profile/ProfileCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Modules/Home/Profile/ProfileViewController.h"

namespace VantraCore {

ProfileCoordinator::ProfileCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)) {}

void ProfileCoordinator::start() {
    if (auto navigationController = navigationController_.lock())
        navigationController->pushViewController(UIKit::make<ProfileViewController>(shared_from_this()),
                                                 true);
}

} // namespace VantraCore

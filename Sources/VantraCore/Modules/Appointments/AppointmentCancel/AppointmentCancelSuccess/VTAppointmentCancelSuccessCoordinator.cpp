/*
 * Shows the cancellation confirmation modally and handles its way out. start() gives the screen a
 * strong reference to this coordinator, which keeps it alive until OK calls
 * popToRootViewController().
 */
#include "VantraCore/Modules/Appointments/AppointmentCancel/AppointmentCancelSuccess/VTAppointmentCancelSuccessCoordinator.h"

#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/AppointmentCancelSuccess/VTAppointmentCancelSuccessViewController.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"

namespace VantraCore {

VTAppointmentCancelSuccessCoordinator::VTAppointmentCancelSuccessCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)) {}

void VTAppointmentCancelSuccessCoordinator::start() {
    // The controller is held weakly; if it has gone, nothing is shown.
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    // shared_from_this() needs a coordinator already owned by a shared_ptr, so one made on the
    // stack can't be started.
    auto screen = UIKit::make<VTAppointmentCancelSuccessViewController>(shared_from_this());
    screen->setModalPresentationStyle(UIKit::UIModalPresentationStyle::overFullScreen);
    navigationController->present(screen, true);
}

void VTAppointmentCancelSuccessCoordinator::popToRootViewController() {
    if (auto appCoordinator = VantraCoreServices::shared().appCoordinator())
        appCoordinator->popToRootViewController();
}

} // namespace VantraCore

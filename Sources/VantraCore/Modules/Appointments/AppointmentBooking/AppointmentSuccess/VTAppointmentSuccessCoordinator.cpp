/*
 * Shows the booking confirmation modally and handles the ways out of it. start builds the view
 * model, screen and navigation controller and presents them on the parent;
 * navigateToAppointmentDetails then works on that new controller, so it does nothing before start
 * or once the controller is gone.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessCoordinatorInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinatorInput.h"
#include "VantraCore/Modules/Common/VTNavigationController.h"

namespace VantraCore {

void VTAppointmentSuccessCoordinator::start(const std::any& data) {
    // The pointer form of any_cast gives null for any other type, so wrong input ends quietly
    // without an exception.
    const auto* input = std::any_cast<VTAppointmentSuccessCoordinatorInput>(&data);
    auto parent = parentNavigationController_.lock();
    if (!input || !parent)
        return;
    auto viewModel = UIKit::make<VTAppointmentSuccessViewModel>(input->status, input->appointmentId);
    auto screen = UIKit::make<VTAppointmentSuccessViewController>(viewModel, shared_from_this());
    auto navigation = UIKit::make<VTNavigationController>(screen);
    navigation->setModalPresentationStyle(UIKit::UIModalPresentationStyle::overFullScreen);
    parent->setModalPresentationStyle(UIKit::UIModalPresentationStyle::overFullScreen);
    // Kept weakly, since the navigation controller holds the screen and the screen holds this
    // coordinator; a strong pointer would close a cycle.
    navigationController_ = navigation;
    parent->present(navigation, true);
}

void VTAppointmentSuccessCoordinator::navigateToAppointmentDetails(const std::string& appointmentStatus,
                                                                   const std::string& appointmentID) {
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Nothing opens if no details coordinator could be made.
    if (auto details = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().appointmentDetails,
                                                   "appointmentDetails", navigation))
        details->start(std::any(VTAppointmentDetailsCoordinatorInput(
            appointmentStatus, appointmentID, AppointmentDetailsEntry::appointmentSuccess)));
}

// Works through the app coordinator and not through either navigation controller held here;
// without an app coordinator the confirmation stays up.
void VTAppointmentSuccessCoordinator::dismissParent() {
    if (auto appCoordinator = VantraCoreServices::shared().appCoordinator())
        appCoordinator->popToRootViewController();
}

} // namespace VantraCore

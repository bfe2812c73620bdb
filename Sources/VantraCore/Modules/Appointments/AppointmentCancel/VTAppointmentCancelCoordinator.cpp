/*
 * Moves the user through the cancellation of an appointment. start() builds the service, the view
 * model and the form, links them and pushes the form. The form then calls back to open the notes
 * editor, show the confirmation or go back. Each step first locks the weak navigation controller
 * and does nothing if it has gone.
 */
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelCoordinator.h"

#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsModel.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/AppointmentCancelSuccess/VTAppointmentCancelSuccessCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelViewModel.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"

namespace VantraCore {

VTAppointmentCancelCoordinator::VTAppointmentCancelCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)) {}

void VTAppointmentCancelCoordinator::start(const std::any& data) {
    // The pointer form of any_cast gives nullptr for an empty value or another type where the
    // reference form would throw, so wrong data ends in the quiet return below.
    const auto* model = std::any_cast<VTAppointmentCancelCoordinatorModel>(&data);
    auto navigationController = navigationController_.lock();
    if (!model || !navigationController)
        return;
    auto service =
        std::make_shared<VTAppointmentService>(VTNetworkManager::shared(), VantraCoreServices::shared().fhirServiceManager());
    auto viewModel = UIKit::make<VTAppointmentCancelViewModel>(std::move(service), model->appointmentID, model->resource);
    // The form takes the view model in its constructor, so the link back to the form can be set
    // only afterwards. It is set before the push, because loading the view starts a fetch that
    // reports to it.
    auto screen = UIKit::make<VTAppointmentCancelViewController>(viewModel, shared_from_this());
    viewModel->setView(screen);
    navigationController->pushViewController(screen, true);
}

void VTAppointmentCancelCoordinator::navigateToComments(const std::shared_ptr<VTCommentsViewControllerDelegate>& delegate,
                                                        const std::optional<std::string>& currentText) {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    // The editor comes from the creators table; if none can be made, the tap on the comment has no
    // effect.
    auto comments = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().comments, "comments", navigationController);
    if (!comments)
        return;
    // currentText lets the editor open with what was typed before, and delegate is told of the new
    // text.
    comments->start(VTCommentsModel(localized(VTAppointmentCancelConstants::cancellationComments), currentText,
                                    localized(VTAppointmentCancelConstants::addComments), navigationController, delegate));
}

void VTAppointmentCancelCoordinator::navigateToAppointmentCancelSuccess() {
    // The shared pointer made here ends with this statement. The confirmation lives on because
    // start() hands the screen a strong reference to it.
    if (auto navigationController = navigationController_.lock())
        std::make_shared<VTAppointmentCancelSuccessCoordinator>(navigationController)->start();
}

void VTAppointmentCancelCoordinator::popViewController() {
    if (auto navigationController = navigationController_.lock())
        navigationController->popViewController(true);
}

} // namespace VantraCore

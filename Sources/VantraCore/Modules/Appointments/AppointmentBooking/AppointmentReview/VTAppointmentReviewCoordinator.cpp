/*
 * Unpacks the review input, builds the step's view model and screen and pushes the screen; the
 * screen later calls back to open the notes editor. start() has to come first, because it stores
 * the outer navigation controller that the editor is given.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsConstant.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepStart.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"

namespace VantraCore {

void VTAppointmentReviewCoordinator::start(const std::any& data) {
    // The pointer form of any_cast gives nullptr for another type instead of throwing, so a wrong
    // or empty payload opens nothing.
    const auto* input = std::any_cast<VTAppointmentReviewInput>(&data);
    auto navigationController = navigationController_.lock();
    if (!input || !navigationController)
        return;
    parentNavigationController_ = input->navigationController;
    auto viewModel =
        UIKit::make<VTAppointmentReviewViewModel>(makeBookingAppointmentService(), input->transaction);
    // shared_from_this() needs this coordinator to be owned by a shared_ptr already.
    auto screen =
        UIKit::make<VTAppointmentReviewViewController>(viewModel, shared_from_this(), input->delegate.lock());
    // The view model exists before the screen, so the link back can only be set here; it is done
    // before the push, which may load the view.
    viewModel->setView(screen);
    navigationController->pushViewController(screen, true);
}

void VTAppointmentReviewCoordinator::navigateToNotesViewController(
    const std::shared_ptr<VTCommentsViewControllerDelegate>& delegate,
    const std::optional<std::string>& currentText) {
    VTCommentsModel model(localized(VTAppointmentReviewConstants::appointmentNote), currentText,
                          localized(VTCommentsConstant::addNote), parentNavigationController_.lock(),
                          delegate);
    // This coordinator keeps no reference to the new one, which lives on only if something reached
    // through start() holds it.
    std::make_shared<VTCommentsCoordinator>(navigationController_.lock())->start(std::any(model));
}

} // namespace VantraCore

/*
 * Presents the booking flow modally and feeds its step screens into a separate navigation stack.
 * Opening builds the view model, then the container screen, then a navigation controller around
 * it, which the opener's controller presents. The step methods share the child controller made in
 * the constructor, and pass on the record together with the delegate that hears the step's result.
 * Going back pops that child stack until one screen is left, after which the whole flow is
 * dismissed through the opener.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessCoordinatorInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitInput.h"

namespace VantraCore {

namespace {

// The status the confirmation shows for a new booking.
constexpr const char* upcomingStatus = "Upcoming";

} // namespace

VTBookAppointmentParentCoordinator::VTBookAppointmentParentCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : parentNavigationController_(navigationController),
      childNavigationController_(UIKit::make<UIKit::UINavigationController>()) {
    childNavigationController_->setNavigationBarHidden(true, false);
}

void VTBookAppointmentParentCoordinator::start(const std::any& data) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
    // or empty payload ends up on the same path as start() without data.
    open(std::any_cast<VTBookAppointmentInput>(&data));
}

void VTBookAppointmentParentCoordinator::start() {
    open(nullptr);
}

void VTBookAppointmentParentCoordinator::open(const VTBookAppointmentInput* input) {
    // The opener is held weakly; once it is gone there is nothing to present on, so no screen is
    // built.
    auto parent = parentNavigationController();
    if (!parent)
        return;
    auto viewModel = std::make_shared<VTBookAppointmentParentViewModel>(
        input ? input->step : VTBookAppointmentStep::selectReasons,
        input ? std::optional(input->transaction) : std::nullopt);
    // shared_from_this needs a shared_ptr that already owns this coordinator; without one it
    // throws std::bad_weak_ptr.
    auto screen = UIKit::make<VTBookAppointmentParentViewController>(viewModel, shared_from_this());
    screen->setModalPresentationStyle(UIKit::UIModalPresentationStyle::overFullScreen);
    // The screen takes the view model in its constructor, so the link back can be set only once
    // both exist.
    viewModel->setView(screen);
    auto navigation = UIKit::make<UIKit::UINavigationController>(screen);
    navigation->setModalPresentationStyle(UIKit::UIModalPresentationStyle::overFullScreen);
    navigation->setNavigationBarHidden(true, true);
    // The member is weak, so the local pointer keeps the new controller alive until the
    // presentation holds it.
    navigationController_ = navigation;
    parent->present(navigation, true);
}

void VTBookAppointmentParentCoordinator::popChildViewController() {
    // With three screens a step back leaves two; with one, or none yet, there is nothing to go
    // back to and the flow closes.
    if (childNavigationController_->viewControllers().size() < 2) {
        if (auto parent = parentNavigationController())
            parent->dismiss(true);
        return;
    }
    childNavigationController_->popViewController(true);
}

namespace {

// A present record is copied, so the step input is built from its own value and not from the
// caller's optional.
VTBookAppointmentTransaction recordOrEmpty(const std::optional<VTBookAppointmentTransaction>& transaction) {
    return transaction.value_or(VTBookAppointmentTransaction{});
}

} // namespace

void VTBookAppointmentParentCoordinator::navigateToReasonForVisitController(
    const std::shared_ptr<VTReasonForVisitDelegate>& delegate,
    const std::optional<VTBookAppointmentTransaction>& transaction) {
    // Only a temporary pointer owns the step coordinator here, so it outlives this statement only
    // if something set up by its start keeps a reference.
    std::make_shared<VTReasonForVisitCoordinator>(childNavigationController_)
        ->start(std::any(VTReasonForVisitInput(delegate, recordOrEmpty(transaction))));
}

void VTBookAppointmentParentCoordinator::navigateToAppointmentTypeController(
    const std::shared_ptr<VTAppointmentTypeDelegate>& delegate,
    const std::optional<VTBookAppointmentTransaction>& transaction) {
    std::make_shared<VTAppointmentTypeCoordinator>(childNavigationController_)
        ->start(std::any(VTAppointmentTypeInput(delegate, recordOrEmpty(transaction))));
}

void VTBookAppointmentParentCoordinator::navigateToAppointmentLocationController(
    const std::shared_ptr<VTAppointmentLocationDelegate>& delegate,
    const std::optional<VTBookAppointmentTransaction>& transaction) {
    std::make_shared<VTAppointmentLocationCoordinator>(childNavigationController_)
        ->start(std::any(VTAppointmentLocationInput(delegate, recordOrEmpty(transaction))));
}

void VTBookAppointmentParentCoordinator::navigateScheduleAppointmentController(
    const std::shared_ptr<VTScheduleAppointmentDelegate>& delegate,
    const std::optional<VTBookAppointmentTransaction>& transaction) {
    // The creator comes from a shared registry and may yield no coordinator; the step is then
    // skipped and the current screen stays.
    if (auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().scheduleAppointment,
                                                       "scheduleAppointment", childNavigationController_))
        coordinator->start(std::any(VTScheduleAppointmentInput(delegate, recordOrEmpty(transaction))));
}

void VTBookAppointmentParentCoordinator::navigateToAppointmentReviewController(
    const std::shared_ptr<VTReviewAppointmentDelegate>& delegate,
    const std::optional<VTBookAppointmentTransaction>& transaction) {
    // Besides the child stack, this step receives the controller around the container screen,
    // which is null before the flow opens or after that controller is freed.
    if (auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().appointmentReview,
                                                       "appointmentReview", childNavigationController_))
        coordinator->start(
            std::any(VTAppointmentReviewInput(recordOrEmpty(transaction), delegate, navigationController())));
}

void VTBookAppointmentParentCoordinator::navigateToBookAppointmentSuccessController(
    const std::optional<std::string>& appointmentId) {
    // Only a missing id stops here; an empty string still counts as an id and is passed on.
    if (!appointmentId)
        return;
    if (auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().appointmentSuccess,
                                                       "appointmentSuccess", childNavigationController_))
        coordinator->start(std::any(VTAppointmentSuccessCoordinatorInput(upcomingStatus, *appointmentId)));
}

void VTBookAppointmentParentCoordinator::dismisBookAppointmentParentController() {
    // Unlike closing from the first step, this also returns the opener's own stack to its root.
    // The locked pointer keeps the opener's controller alive across both calls.
    if (auto parent = parentNavigationController()) {
        parent->dismiss(true);
        parent->popToRootViewController(true);
    }
}

} // namespace VantraCore

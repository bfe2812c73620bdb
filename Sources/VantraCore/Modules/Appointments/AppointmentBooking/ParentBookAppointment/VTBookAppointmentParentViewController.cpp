/*
 * Runs the booking flow's frame, turning what the step screens report into moves of the view model
 * and the coordinator. A step's report reaches completeStep, which stores the record and advances
 * the view model; the view model answers through moveToCurrentStep, and showContent has the
 * coordinator open the new step. Going back takes a shorter path: the view model steps down
 * without calling the screen, so leftButtonAction pops the child and refreshes the bar itself. The
 * view model's current step is the shared state that decides which reports count.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewController.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewModel.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationBar.h"
#include "VantraCore/Utilities/Extensions/UIViewControllerExtensions.h"

namespace VantraCore {

using Step = VTBookAppointmentStep;

VTBookAppointmentParentViewController::VTBookAppointmentParentViewController(
    std::shared_ptr<VTBookAppointmentParentViewModel> viewModel,
    std::shared_ptr<VTBookAppointmentParentCoordinator> coordinator)
    : viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)) {}

// Made on first use, not in the constructor, because the bar's delegate is this controller and
// sharedFromThis() needs an owning shared_ptr to exist already.
const std::shared_ptr<VTNavigationBar>& VTBookAppointmentParentViewController::navigationBar() {
    if (!navigationBar_) {
        navigationBar_ = UIKit::make<VTNavigationBar>(UIKit::CGRect{});
        navigationBar_->setBackgroundColor(UIKit::UIColor::white());
        navigationBar_->setDelegate(
            std::static_pointer_cast<VTBookAppointmentParentViewController>(sharedFromThis()));
    }
    return navigationBar_;
}

const std::shared_ptr<UIKit::UIView>& VTBookAppointmentParentViewController::containerView() {
    if (!containerView_)
        containerView_ = IOComponent::createView();
    return containerView_;
}

void VTBookAppointmentParentViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    buildScreen();
    view()->setBackgroundColor(UIKit::UIColor::white());
}

void VTBookAppointmentParentViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // The flow draws its own bar, so the bar of an enclosing navigation controller is hidden on
    // each appearance, not just once at load.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
}

void VTBookAppointmentParentViewController::buildScreen() {
    // Views come before constraints, which tie them to the screen's view and to each other, and
    // the child navigation controller is embedded before the first step is shown.
    buildViews();
    buildConstraints();
    showContent();
}

void VTBookAppointmentParentViewController::buildViews() {
    view()->addSubview(navigationBar());
    view()->addSubview(containerView());
    addAsChild(*this, coordinator_->childNavigationController(), containerView());
}

void VTBookAppointmentParentViewController::buildConstraints() {
    // The bar stays inside the safe area, while the container below it is tied to the view's own
    // sides and bottom, so step content reaches under the bottom safe area.
    PlinthUI::constrainEdges(navigationBar(), PlinthUI::EdgeSets::notBottom(), view()->safeAreaLayoutGuide());
    PlinthUI::constrain(navigationBar(), PlinthUI::DimensionAnchor::heightAnchor,
                        Spacing::Vertical::extraExtraLarge);
    PlinthUI::constrainBelow(containerView(), navigationBar());
    PlinthUI::constrainEdges(containerView(), PlinthUI::EdgeSets::notTop(), view());
}

void VTBookAppointmentParentViewController::moveToCurrentStep() {
    showContent();
}

// Opens whichever step the view model holds, so a flow that starts midway opens straight on that
// step. The record is passed on as the view model's optional, which is empty if the flow began
// without one and no step has reported yet.
void VTBookAppointmentParentViewController::showContent() {
    auto self = std::static_pointer_cast<VTBookAppointmentParentViewController>(sharedFromThis());
    const auto& transaction = viewModel_->transaction();
    switch (viewModel_->currentStep()) {
    case Step::selectReasons:
        coordinator_->navigateToReasonForVisitController(self, transaction);
        break;
    case Step::selectAppointmentType:
        coordinator_->navigateToAppointmentTypeController(self, transaction);
        break;
    case Step::selectLocation:
        coordinator_->navigateToAppointmentLocationController(self, transaction);
        break;
    case Step::scheduleAppointment:
        coordinator_->navigateScheduleAppointmentController(self, transaction);
        break;
    case Step::reviewAppointment:
        coordinator_->navigateToAppointmentReviewController(self, transaction);
        break;
    case Step::appointmentSuccess:
        // The confirmation gets only the booked id: it reports nothing back, so it needs neither
        // this delegate nor the record.
        coordinator_->navigateToBookAppointmentSuccessController(viewModel_->appointmentId());
        break;
    }
    updateNavigationBar();
}

// Both ways through the flow end here, so title, close button and progress follow the current
// step; on selectLocation, the third of six, the progress is 3/6 = 0.5.
void VTBookAppointmentParentViewController::updateNavigationBar() {
    navigationBar()->setNavTitle(
        Foundation::String::capitalized(localized(VTBookAppointmentParentConstants::navigationTitle)));
    navigationBar()->setIsRightButtonHidden(viewModel_->isRightButtonHidden());
    navigationBar()->setProgressRatio(viewModel_->progressRatio());
}

void VTBookAppointmentParentViewController::completeStep(Step step,
                                                         const VTBookAppointmentTransaction& transaction) {
    // A second tap on a reason arrives when the current step is already selectAppointmentType, so
    // it neither overwrites the record nor skips a step.
    if (viewModel_->currentStep() != step)
        return;
    // The record must be stored first: stepCompleted() calls back into showContent() before it
    // returns, and the next step is opened with the record held at that moment.
    viewModel_->updateTransaction(transaction);
    viewModel_->stepCompleted();
}

void VTBookAppointmentParentViewController::selectedReason(const VTBookAppointmentTransaction& transaction) {
    completeStep(Step::selectReasons, transaction);
}

void VTBookAppointmentParentViewController::selectedAppointmentType(
    const VTBookAppointmentTransaction& transaction) {
    completeStep(Step::selectAppointmentType, transaction);
}

void VTBookAppointmentParentViewController::selectedAppointmentLocation(
    const VTBookAppointmentTransaction& transaction) {
    completeStep(Step::selectLocation, transaction);
}

void VTBookAppointmentParentViewController::selectedSchedule(
    const VTBookAppointmentTransaction& transaction) {
    if (transaction.slotData)
        completeStep(Step::scheduleAppointment, transaction);
}

void VTBookAppointmentParentViewController::appointmentBooked(const std::string& appointmentId) {
    // The review delivers an id instead of a record, so this does not go through completeStep and
    // makes the same current-step check itself.
    if (viewModel_->currentStep() == Step::reviewAppointment)
        viewModel_->appintmentCreated(appointmentId);
}

void VTBookAppointmentParentViewController::stepBack() {
    // The review's edit link acts as the back button, and so obeys the same booking lock.
    if (viewModel_->currentStep() == Step::reviewAppointment)
        leftButtonAction();
}

void VTBookAppointmentParentViewController::bookingInProgress(bool running) {
    // The flag is needed besides the disabled bar because stepBack() comes from the review screen,
    // not from a touch on the bar.
    bookingInProgress_ = running;
    navigationBar()->setUserInteractionEnabled(!running);
}

void VTBookAppointmentParentViewController::leftButtonAction() {
    if (bookingInProgress_)
        return;
    // On the first step the view model stays where it is, and the pop request still goes to the
    // coordinator. Otherwise the step goes down before the bar is refreshed, since the bar reads
    // its values from the view model.
    viewModel_->didPressBack();
    coordinator_->popChildViewController();
    updateNavigationBar();
}

void VTBookAppointmentParentViewController::rightButtonAction() {
    if (bookingInProgress_)
        return;
    dismiss(true);
}

} // namespace VantraCore

#pragma once
// The booking flow's frame: its own bar (title, back, close and progress) above the steps'
// navigation controller. It hears every step's result and moves the flow on, but only for the
// step that is current: a late or repeated report from a step screen changes nothing, so a
// double tap moves one step and the review is never reached without a slot.

#include "UIKit/UIViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentLocationDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentTypeDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStep.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTReasonForVisitDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTReviewAppointmentDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTScheduleAppointmentDelegate.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationBarDelegate.h"

#include <memory>

namespace VantraCore {

class VTBookAppointmentParentCoordinator;
class VTBookAppointmentParentViewModel;
class VTNavigationBar;

class VTBookAppointmentParentViewController final : public UIKit::UIViewController,
                                                    public VTNavigationBarDelegate,
                                                    public VTBookAppointmentParentViewDelegate,
                                                    public VTReasonForVisitDelegate,
                                                    public VTAppointmentTypeDelegate,
                                                    public VTAppointmentLocationDelegate,
                                                    public VTReviewAppointmentDelegate,
                                                    public VTScheduleAppointmentDelegate {
public:
    // Create with UIKit::make.
    VTBookAppointmentParentViewController(std::shared_ptr<VTBookAppointmentParentViewModel> viewModel,
                                          std::shared_ptr<VTBookAppointmentParentCoordinator> coordinator);

    const std::shared_ptr<VTBookAppointmentParentViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<VTBookAppointmentParentCoordinator>& coordinator() const { return coordinator_; }
    const std::shared_ptr<VTNavigationBar>& navigationBar();
    const std::shared_ptr<UIKit::UIView>& containerView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void moveToCurrentStep() override;

    void selectedReason(const VTBookAppointmentTransaction& transaction) override;
    void selectedAppointmentType(const VTBookAppointmentTransaction& transaction) override;
    void selectedAppointmentLocation(const VTBookAppointmentTransaction& transaction) override;
    // A record without a slot is not taken: the review needs one.
    void selectedSchedule(const VTBookAppointmentTransaction& transaction) override;
    void appointmentBooked(const std::string& appointmentId) override;
    void stepBack() override;
    // While the review books, back and close do nothing.
    void bookingInProgress(bool running) override;

    // Back: one step back, or the flow closes on the first step.
    void leftButtonAction() override;
    // Close: the whole flow goes; nothing is sent.
    void rightButtonAction() override;

private:
    // The bar, the steps' container and the first step (the controller's own build() is its
    // second construction phase).
    void buildScreen();
    void buildViews();
    void buildConstraints();
    void showContent();
    void updateNavigationBar();
    // Takes a step's record and moves on, when that step is the current one.
    void completeStep(VTBookAppointmentStep step, const VTBookAppointmentTransaction& transaction);

    const std::shared_ptr<VTBookAppointmentParentViewModel> viewModel_;
    const std::shared_ptr<VTBookAppointmentParentCoordinator> coordinator_;
    std::shared_ptr<VTNavigationBar> navigationBar_;
    std::shared_ptr<UIKit::UIView> containerView_;
    bool bookingInProgress_ = false;
};

} // namespace VantraCore

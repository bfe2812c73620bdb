#pragma once
// Opens the six-step booking flow over full screen from the opener's navigation controller and
// starts each step's screen on the flow's own, bar-less navigation controller. The container
// screen keeps this coordinator; the coordinator refers to the presenting and the presented
// navigation controllers weakly, so closing the flow frees screen, coordinator and steps.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentCoordinatorDelegate.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

struct VTBookAppointmentInput;
class VTAppointmentLocationDelegate;
class VTAppointmentTypeDelegate;
class VTReasonForVisitDelegate;
class VTReviewAppointmentDelegate;
class VTScheduleAppointmentDelegate;

class VTBookAppointmentParentCoordinator final
    : public VTNavigationCoordinator,
      public VTBookAppointmentParentCoordinatorDelegate,
      public std::enable_shared_from_this<VTBookAppointmentParentCoordinator> {
public:
    explicit VTBookAppointmentParentCoordinator(
        std::shared_ptr<UIKit::UINavigationController> navigationController);

    std::shared_ptr<UIKit::UINavigationController> parentNavigationController() const {
        return parentNavigationController_.lock();
    }
    const std::shared_ptr<UIKit::UINavigationController>& childNavigationController() const {
        return childNavigationController_;
    }
    // The controller around the container screen, once the flow is open.
    std::shared_ptr<UIKit::UINavigationController> navigationController() const {
        return navigationController_.lock();
    }

    // A VTBookAppointmentInput opens the flow with its record; anything else (or nothing) opens
    // it on the first step with no record.
    void start(const std::any& data) override;
    void start() override;

    // One screen back on the steps' stack; on the first step the flow closes.
    void popChildViewController();

    // Each starts its step's coordinator on the steps' stack with the delegate and the record
    // (a new empty record when there is none).
    void navigateToReasonForVisitController(const std::shared_ptr<VTReasonForVisitDelegate>& delegate,
                                            const std::optional<VTBookAppointmentTransaction>& transaction);
    void navigateToAppointmentTypeController(const std::shared_ptr<VTAppointmentTypeDelegate>& delegate,
                                             const std::optional<VTBookAppointmentTransaction>& transaction);
    void
    navigateToAppointmentLocationController(const std::shared_ptr<VTAppointmentLocationDelegate>& delegate,
                                            const std::optional<VTBookAppointmentTransaction>& transaction);
    void
    navigateScheduleAppointmentController(const std::shared_ptr<VTScheduleAppointmentDelegate>& delegate,
                                          const std::optional<VTBookAppointmentTransaction>& transaction);
    void
    navigateToAppointmentReviewController(const std::shared_ptr<VTReviewAppointmentDelegate>& delegate,
                                          const std::optional<VTBookAppointmentTransaction>& transaction);
    // The confirmation, presented over the steps; nothing without an id.
    void navigateToBookAppointmentSuccessController(const std::optional<std::string>& appointmentId);

    void dismisBookAppointmentParentController() override;

private:
    void open(const VTBookAppointmentInput* input);

    std::weak_ptr<UIKit::UINavigationController> parentNavigationController_;
    const std::shared_ptr<UIKit::UINavigationController> childNavigationController_;
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore

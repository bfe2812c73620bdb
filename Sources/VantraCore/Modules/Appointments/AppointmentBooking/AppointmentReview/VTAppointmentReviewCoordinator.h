#pragma once
// Starts the review step on the steps' stack and opens the notes editor over the whole booking
// flow (on the navigation controller around it, so the editor covers the flow's bar). The
// review screen keeps this coordinator; the coordinator refers to both navigation controllers
// weakly.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTCommentsViewControllerDelegate;

class VTAppointmentReviewCoordinator final
    : public VTNavigationCoordinator,
      public std::enable_shared_from_this<VTAppointmentReviewCoordinator> {
public:
    explicit VTAppointmentReviewCoordinator(
        std::shared_ptr<UIKit::UINavigationController> navigationController)
        : navigationController_(std::move(navigationController)) {}

    using VTNavigationCoordinator::start;
    // Only a VTAppointmentReviewInput opens the step.
    void start(const std::any& data) override;

    // The notes editor with the current note, titled "Appointment Note".
    void navigateToNotesViewController(const std::shared_ptr<VTCommentsViewControllerDelegate>& delegate,
                                       const std::optional<std::string>& currentText);

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
    std::weak_ptr<UIKit::UINavigationController> parentNavigationController_;
};

} // namespace VantraCore

#pragma once
// Opens the cancellation of one appointment on a navigation controller, the notes editor for
// its comment over it, and the confirmation once it is cancelled. Held only by the screen it
// makes; it keeps the navigation controller weakly, since that controller holds the screen.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelCoordinatorModel.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTCommentsViewControllerDelegate;

class VTAppointmentCancelCoordinator : public VTNavigationCoordinator,
                                       public std::enable_shared_from_this<VTAppointmentCancelCoordinator> {
public:
    explicit VTAppointmentCancelCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    using VTNavigationCoordinator::start;
    // Only a VTAppointmentCancelCoordinatorModel opens the screen. The cancellation goes to the
    // hub's FHIR source.
    void start(const std::any& data) override;
    // The notes editor, through the creators table's comments row.
    virtual void navigateToComments(const std::shared_ptr<VTCommentsViewControllerDelegate>& delegate,
                                    const std::optional<std::string>& currentText);
    virtual void navigateToAppointmentCancelSuccess();
    void popViewController();

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore

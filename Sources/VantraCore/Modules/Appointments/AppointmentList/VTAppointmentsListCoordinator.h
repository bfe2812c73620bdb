#pragma once
// The appointments tab: builds the list on the tab's navigation controller and leads from it to
// the care team (the add button) and to an appointment's details. Keeps the navigation
// controller weakly: the controller holds the list, which holds this coordinator.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>
#include <string>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTAppointmentsListCoordinator : public VTNavigationCoordinator,
                                      public std::enable_shared_from_this<VTAppointmentsListCoordinator> {
public:
    explicit VTAppointmentsListCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    using VTNavigationCoordinator::start;
    void start() override;
    // The add button: the care team, pushed on the tab.
    virtual void destinationToNavigate();
    virtual void navigateToAppointmentDetails(const std::string& appointmentStatus, const std::string& appointmentID);

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore

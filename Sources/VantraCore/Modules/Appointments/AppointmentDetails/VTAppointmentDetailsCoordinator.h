#pragma once
// Opens the appointment details on a navigation controller and leads on from them: the event
// editor (presented), the cancellation (pushed) and back. Held only by the screen it makes; it
// keeps the navigation controller weakly, since that controller holds the screen.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/AppointmentDetailsEntry.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace UIKit {
class UINavigationController;
class UIViewController;
} // namespace UIKit

namespace VantraCore {

class VTAppointmentDetailsCoordinator : public VTNavigationCoordinator,
                                        public std::enable_shared_from_this<VTAppointmentDetailsCoordinator> {
public:
    explicit VTAppointmentDetailsCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    using VTNavigationCoordinator::start;
    // Only a VTAppointmentDetailsCoordinatorInput opens the screen.
    void start(const std::any& data) override;
    virtual void presentEventEdit(const std::shared_ptr<UIKit::UIViewController>& viewController);
    virtual void navigateToAppointmentCancel(const std::string& appointmentID, const nlohmann::json& resource);
    // Back: the list (pop to root, animated), or after a booking the selected tab's first screen.
    virtual void popViewController();

    AppointmentDetailsEntry entryPoint() const { return entryPoint_; }

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
    AppointmentDetailsEntry entryPoint_ = AppointmentDetailsEntry::normal;
};

} // namespace VantraCore

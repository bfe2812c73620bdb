#pragma once
// The cancellation confirmation: a picture, a centred line saying the appointment is cancelled,
// and OK, which returns to the first screen of the tab.

#include "UIKit/UIViewController.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImageView;
}

namespace VantraCore {

class PrimaryButton;
class VTAppointmentCancelSuccessCoordinator;

class VTAppointmentCancelSuccessViewController final : public UIKit::UIViewController {
public:
    explicit VTAppointmentCancelSuccessViewController(std::shared_ptr<VTAppointmentCancelSuccessCoordinator> coordinator);

    void viewDidLoad() override;

private:
    void buildScreen();
    void okButtonAction();

    std::shared_ptr<UIKit::UIImageView> imageview_;
    std::shared_ptr<Typorum::TypographyLabel> cancelledLabel_;
    std::shared_ptr<PrimaryButton> okButton_;
    const std::shared_ptr<VTAppointmentCancelSuccessCoordinator> coordinator_;
};

} // namespace VantraCore

#pragma once
// The booking confirmation: a picture, "Appointment scheduled", and two buttons: the new
// appointment's details, or Done, back to the first screen of the tab. Each button acts once
// per showing.

#include "UIKit/UIViewController.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIButton;
class UIImageView;
} // namespace UIKit

namespace VantraCore {

class PrimaryButton;
class SecondaryButton;
class VTAppointmentSuccessCoordinator;
class VTAppointmentSuccessViewModel;

class VTAppointmentSuccessViewController final : public UIKit::UIViewController {
public:
    // Create with UIKit::make.
    VTAppointmentSuccessViewController(std::shared_ptr<VTAppointmentSuccessViewModel> viewModel,
                                       std::shared_ptr<VTAppointmentSuccessCoordinator> coordinator);

    const std::shared_ptr<VTAppointmentSuccessViewModel>& viewModel() const { return viewModel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void detailViewButtonAction(UIKit::UIButton* sender);
    void doneButtonAction(UIKit::UIButton* sender);

private:
    const std::shared_ptr<PrimaryButton>& detailsButton();
    const std::shared_ptr<SecondaryButton>& doneButton();
    void buildHeirarchy();
    void buildConstraints();
    void setupAutomationIdentifiers();
    void setupForVoiceover();

    std::shared_ptr<PrimaryButton> detailsButton_;
    std::shared_ptr<SecondaryButton> doneButton_;
    const std::shared_ptr<Typorum::TypographyLabel> scheduleLabel_;
    const std::shared_ptr<UIKit::UIImageView> imageview_;
    const std::shared_ptr<VTAppointmentSuccessViewModel> viewModel_;
    const std::shared_ptr<VTAppointmentSuccessCoordinator> coordinator_;
    bool hasActed_ = false;
};

} // namespace VantraCore

#pragma once
// The first screen a signed-out patient sees: the logo on the primary colour,
// the log-in button (an outlined white button), a hidden sign-up button, the
// terms button and the app's version, with an activity indicator in the middle
// while the EHR registration runs. It takes part in both sign-in paths (the
// user-pool client's built-in screen, the EHR's page and its redirect) and
// opens the environment list on a shake in development and staging builds.

#include "VantraCore/Main/LoginAuthorizationDelegate.h"
#include "VantraCore/Modules/Login/VTLoginViewBehaviour.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "UIKit/UIViewController.h"

#include <memory>

namespace Typorum {
class TypographyButton;
class TypographyLabel;
} // namespace Typorum

namespace UIKit {
class UIActivityIndicatorView;
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class VTLoginCoordinator;
class VTLoginViewModel;

class VTLoginViewController final : public UIKit::UIViewController,
                                    public VTLoginViewBehaviour,
                                    public LoginAuthorizationDelegate {
public:
    enum class AutomationControl {
        appLogoImageView,
        signUpButton,
        logInButton,
        termsServicesButton,
        versionLabel
    };

    VTLoginViewController(std::shared_ptr<VTLoginViewModel> viewModel,
                          std::shared_ptr<VTLoginCoordinator> coordinator);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void motionEnded(UIKit::UIEventSubtype motion, UIKit::UIEvent* event) override;

    // VTLoginViewBehaviour
    void navigateToDashboard() override;
    void openAuthorizationURL(const Foundation::URL& url) override;
    void signInUsingAWS(SignInCompletionHandler completionHandler) override;
    void showError(const std::string& message) override;
    // VTServiceDelegate: the activity indicator, on the main queue.
    void serviceStarted() override;
    void serviceEnded() override;
    // LoginAuthorizationDelegate: from the hub's task; handled on the main queue.
    void authorizationCodeRecieved(const Foundation::URL& url) override;

private:
    std::shared_ptr<VTLoginViewController> sharedSelf();
    void buildViewHierarchy();
    void buildConstraints();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupForVoiceover();
    void handleSignUpButtonAction() {}
    void handleLogInButtonAction();
    void handletermsServicesButtonAction() {}

    std::shared_ptr<UIKit::UIImageView> appLogoImageView_;
    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyButton> signUpButton_;
    std::shared_ptr<Typorum::TypographyButton> logInButton_;
    std::shared_ptr<Typorum::TypographyButton> termsServicesButton_;
    std::shared_ptr<Typorum::TypographyLabel> versionLabel_;
    const std::shared_ptr<UIKit::UIActivityIndicatorView> activityIndicator_;
    const std::shared_ptr<VTLoginCoordinator> coordinator_;
    const std::shared_ptr<VTLoginViewModel> viewModel_;
};

template <> struct RawValues<VTLoginViewController::AutomationControl> {
    using Control = VTLoginViewController::AutomationControl;
    static constexpr std::pair<Control, std::string_view> cases[] = {
        {Control::appLogoImageView, "appLogoImageView"},
        {Control::signUpButton, "signUpButton"},
        {Control::logInButton, "logInButton"},
        {Control::termsServicesButton, "termsServicesButton"},
        {Control::versionLabel, "versionLabel"},
    };
};
template <>
inline constexpr bool conformsToAccessibilityIdentifierProvider<VTLoginViewController::AutomationControl> =
    true;

} // namespace VantraCore

#pragma once
// The client's built-in sign-in screen: a logo, user name and password fields, a sign-in button
// that shows progress while the pool answers, the pool's error in place (the user corrects the
// fields and tries again) and, when allowed, a cancel button. It ends exactly once: signed in
// (it pops itself, then reports), cancelled, or taken off the screen some other way (both
// reported as signed out with userCancelled). The password leaves the field when it is sent.
//
// Identifiers: "signInLogo", "signInUserNameField", "signInPasswordField", "signInButton",
// "signInActivityIndicator", "signInErrorLabel", "signInCancelButton".

#include "UserPoolSignIn/Error.h"
#include "UserPoolSignIn/SignInUIOptions.h"
#include "UserPoolSignIn/UserState.h"

#include "UIKit/UITextFieldDelegate.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <optional>

namespace UIKit {
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class UIStackView;
class UITextField;
} // namespace UIKit

namespace UserPoolSignIn {

class AWSMobileClient;

class SignInViewController : public UIKit::UIViewController, public UIKit::UITextFieldDelegate {
public:
    // Called once, on the main thread; the client moves it to its own queue.
    using Finish = std::function<void(std::optional<UserState>, std::optional<Error>)>;

    SignInViewController(std::shared_ptr<AWSMobileClient> client, SignInUIOptions options, Finish finish);
    ~SignInViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    bool textFieldShouldReturn(UIKit::UITextField& textField) override;

private:
    void buildViews();
    void buildConstraints();
    void signInTapped();
    void cancelTapped();
    void setRunning(bool running);
    void showError(const std::string& message);
    void signInAnswered(std::optional<UserState> state, std::optional<Error> error);
    // Reports once and takes the screen off the navigation stack.
    void end(std::optional<UserState> state, std::optional<Error> error);

    const std::shared_ptr<AWSMobileClient> client_;
    const SignInUIOptions options_;
    Finish finish_;
    bool running_ = false;

    std::shared_ptr<UIKit::UIStackView> formView_;
    std::shared_ptr<UIKit::UIImageView> logoView_;
    std::shared_ptr<UIKit::UITextField> userNameField_;
    std::shared_ptr<UIKit::UITextField> passwordField_;
    std::shared_ptr<UIKit::UIButton> signInButton_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityIndicator_;
    std::shared_ptr<UIKit::UILabel> errorLabel_;
    std::shared_ptr<UIKit::UIButton> cancelButton_;
};

} // namespace UserPoolSignIn

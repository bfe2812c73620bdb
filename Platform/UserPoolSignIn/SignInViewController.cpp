/*
 * Runs one sign-in from the form to a single report through finish_. The button and the password
 * field's return key both lead to signInTapped, which hands the credentials to the client; the
 * answer comes back on the main queue in signInAnswered, which either ends the screen or shows the
 * error for another try. Two members steer this: running_ blocks a second attempt and cancelling
 * while a request is out, and finish_ doubles as the mark that the screen has not reported yet.
 * Whoever reports must empty finish_ first or be the destructor.
 */
#include "UserPoolSignIn/SignInViewController.h"

#include "Foundation/DispatchQueue.h"
#include "OSLog/Logger.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextField.h"
#include "UserPoolSignIn/AWSMobileClient.h"
#include "UserPoolSignIn/SecureErase.h"

#include <algorithm>

using namespace UIKit;

namespace UserPoolSignIn {

namespace {
const OSLog::Logger signInLog("UserPoolSignIn", "signIn");

// What the person reads: the pool's own words for a refused sign-in, plain language for a failure
// of the connection or of the server (whose detail goes to the log only).
std::string readableMessage(const Error& error) {
    // Several kinds share one text, so the log line in signInAnswered is where the actual cause
    // can be told apart.
    switch (error.kind()) {
    case Error::Kind::network:
        return "Can't reach the server. Check your connection and try again.";
    case Error::Kind::badResponse:
    case Error::Kind::internalError:
    case Error::Kind::unknown:
    case Error::Kind::resourceNotFound:
    case Error::Kind::invalidConfiguration:
    case Error::Kind::keychain:
        return "Something went wrong on our side. Please try again later.";
    case Error::Kind::tooManyRequests:
    case Error::Kind::limitExceeded:
        return "Too many attempts. Please wait a moment and try again.";
    case Error::Kind::challengeRequired:
        return "This account needs a step this app cannot take. Please contact support.";
    // Reached by notAuthorized, userNotFound and the other kinds without a case above. A kind
    // added to Error later also lands here and has its message shown word for word, so give it a
    // case if that text is not meant for the user.
    default:
        return error.message();
    }
}

constexpr CGFloat fieldHeight = 44;
constexpr CGFloat sideInset = 24;

// Capitalization, correction and spell checking are off because user names and passwords must
// arrive exactly as typed.
std::shared_ptr<UITextField> makeField(const std::string& placeholder, const std::string& identifier,
                                       const std::shared_ptr<UIColor>& background) {
    auto field = make<UITextField>();
    field->setPlaceholder(placeholder);
    field->setAccessibilityIdentifier(identifier);
    field->setBorderStyle(UITextField::BorderStyle::roundedRect);
    field->setBackgroundColor(background);
    field->setFont(UIFont::systemFont(17));
    field->setAutocapitalizationType(UITextAutocapitalizationType::none);
    field->setAutocorrectionType(UITextAutocorrectionType::no);
    field->setSpellCheckingType(UITextSpellCheckingType::no);
    field->heightAnchor().constraintEqualToConstant(fieldHeight)->setActive(true);
    return field;
}

// Strips blanks from both ends: " ann \n" becomes "ann", and blanks inside stay. base() of the
// reverse search points just past the last character to keep. Text of blanks only is emptied by
// the first erase, after which the second has an empty range.
std::string trimmed(std::string text) {
    const auto notBlank = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
    text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
    return text;
}

// Shared by the cancel button and the destructor, so the caller sees the same error for both.
Error cancelled() {
    return Error(Error::Kind::userCancelled, "The user cancelled the sign-in.");
}

} // namespace

SignInViewController::SignInViewController(std::shared_ptr<AWSMobileClient> client, SignInUIOptions options,
                                           Finish finish)
    : client_(std::move(client)), options_(std::move(options)), finish_(std::move(finish)) {}

SignInViewController::~SignInViewController() {
    // Taken away without an answer (its stack was replaced or dropped): the caller still hears.
    if (finish_)
        finish_(UserState::signedOut, cancelled());
}

void SignInViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setTitle(std::string("Sign In"));
    // Its own cancel button (when allowed) is the only way back.
    navigationItem()->setHidesBackButton(true);
    view()->setBackgroundColor(options_.backgroundColor ? options_.backgroundColor : UIColor::white());
    // The views must exist before the constraints, which use their anchors directly.
    buildViews();
    buildConstraints();
}

void SignInViewController::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    // Ready to type: the user name first, or the password when the name is already there.
    if (!running_ && finish_)
        (userNameField_->text().empty() ? userNameField_ : passwordField_)->becomeFirstResponder();
}

// Passes itself as delegate and target, so the controller must already be held by a shared_ptr.
// This could not run in the constructor.
void SignInViewController::buildViews() {
    auto self = std::static_pointer_cast<SignInViewController>(sharedFromThis());
    const auto fieldBackground =
        options_.secondaryBackgroundColor ? options_.secondaryBackgroundColor : UIColor::white();
    const auto primary = options_.primaryColor ? options_.primaryColor : UIColor::systemBlue();

    logoView_ = make<UIImageView>(options_.logoImage);
    logoView_->setContentMode(UIViewContentMode::scaleAspectFit);
    logoView_->setAccessibilityIdentifier("signInLogo");

    userNameField_ = makeField("Username", "signInUserNameField", fieldBackground);
    userNameField_->setTextContentType("username");
    userNameField_->setReturnKeyType(UIReturnKeyType::next);
    userNameField_->setDelegate(self);
    passwordField_ = makeField("Password", "signInPasswordField", fieldBackground);
    passwordField_->setSecureTextEntry(true);
    passwordField_->setTextContentType("password");
    passwordField_->setReturnKeyType(UIReturnKeyType::go);
    passwordField_->setDelegate(self);

    errorLabel_ = make<UILabel>();
    errorLabel_->setAccessibilityIdentifier("signInErrorLabel");
    // Zero lines means no limit, so a long message from the pool wraps instead of being cut.
    errorLabel_->setNumberOfLines(0);
    errorLabel_->setFont(UIFont::systemFont(15));
    errorLabel_->setTextColor(UIColor::systemRed());
    errorLabel_->setTextAlignment(NSTextAlignment::center);
    errorLabel_->setHidden(true);

    signInButton_ = UIButton::make(UIButton::ButtonType::custom);
    signInButton_->setAccessibilityIdentifier("signInButton");
    signInButton_->setTitle(std::string("Sign In"), UIControl::State::normal);
    signInButton_->setTitleColor(UIColor::white(), UIControl::State::normal);
    signInButton_->titleLabel()->setFont(UIFont::boldSystemFont(17));
    signInButton_->setBackgroundColor(primary);
    signInButton_->layer()->setCornerRadius(8);
    signInButton_->layer()->setMasksToBounds(true);
    signInButton_->heightAnchor().constraintEqualToConstant(fieldHeight)->setActive(true);
    signInButton_->addTarget(self, &SignInViewController::signInTapped, UIControl::Event::touchUpInside);

    activityIndicator_ = make<UIActivityIndicatorView>(UIActivityIndicatorView::Style::medium);
    activityIndicator_->setAccessibilityIdentifier("signInActivityIndicator");
    activityIndicator_->setColor(UIColor::white());

    // The stack leaves out hidden views together with their spacing. Without an error the form is
    // 120 + 32 + 44 + 16 + 44 + 16 + 44 = 316 points high; showing the label pushes the button
    // down by the label's height plus 16.
    formView_ = make<UIStackView>(std::vector<std::shared_ptr<UIView>>{
        logoView_, userNameField_, passwordField_, errorLabel_, signInButton_});
    formView_->setAxis(NSLayoutConstraintAxis::vertical);
    formView_->setSpacing(16);
    formView_->setCustomSpacing(32, logoView_);
    view()->addSubview(formView_);
    // A child of the button, not of the stack, so it sits over the button's trailing end and takes
    // no room in the form.
    signInButton_->addSubview(activityIndicator_);

    // Without this permission cancelButton_ stays null, which buildConstraints and setRunning
    // check.
    if (options_.canCancel) {
        cancelButton_ = UIButton::make(UIButton::ButtonType::system);
        cancelButton_->setAccessibilityIdentifier("signInCancelButton");
        cancelButton_->setTitle(std::string("Cancel"), UIControl::State::normal);
        cancelButton_->setTitleColor(primary, UIControl::State::normal);
        cancelButton_->addTarget(self, &SignInViewController::cancelTapped, UIControl::Event::touchUpInside);
        view()->addSubview(cancelButton_);
    }
}

void SignInViewController::buildConstraints() {
    const auto root = view();
    const auto safeArea = root->safeAreaLayoutGuide();
    // The form has no height or bottom constraint; its content decides. Trailing constants are
    // negative because they are added to the right edge: on a root 390 points wide the form runs
    // from 24 to 366, so it is 342 wide.
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints{
        formView_->topAnchor().constraintEqualTo(safeArea->topAnchor(), 64),
        formView_->leadingAnchor().constraintEqualTo(root->leadingAnchor(), sideInset),
        formView_->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -sideInset),
        logoView_->heightAnchor().constraintEqualToConstant(120),
        activityIndicator_->centerYAnchor().constraintEqualTo(signInButton_->centerYAnchor()),
        activityIndicator_->trailingAnchor().constraintEqualTo(signInButton_->trailingAnchor(), -16),
    };
    // Only views placed by hand need this; the stack does it for the views it arranges. Left on,
    // the automatic constraints would conflict with the ones activated here.
    formView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    activityIndicator_->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (cancelButton_) {
        cancelButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
        constraints.push_back(cancelButton_->topAnchor().constraintEqualTo(safeArea->topAnchor(), 8));
        constraints.push_back(cancelButton_->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 16));
    }
    // Activation needs both views of a constraint in one hierarchy, so buildViews has to add them
    // all as subviews beforehand.
    NSLayoutConstraint::activate(constraints);
}

// Return moves from the user name to the password, and from there acts as the button, with the
// same checks in signInTapped. False tells the field that the key has been dealt with.
bool SignInViewController::textFieldShouldReturn(UITextField& textField) {
    if (&textField == userNameField_.get())
        passwordField_->becomeFirstResponder();
    else
        signInTapped();
    return false;
}

void SignInViewController::signInTapped() {
    // Disabled controls are not the only guard: the return key also gets here, and a screen that
    // has reported must not start another request.
    if (running_ || !finish_)
        return;
    // Only the user name is trimmed. Blanks in a password may be part of it, so a password of
    // spaces alone is sent.
    const std::string userName = trimmed(userNameField_->text());
    std::string password = passwordField_->text();
    if (userName.empty() || password.empty()) {
        secureErase(password);
        showError("Enter your user name and password.");
        return;
    }
    // The field gives the password up now; the client erases its own copy once it is sent.
    passwordField_->setText(std::string());
    setRunning(true);
    // The request must not keep the screen alive. If the screen goes away first, its destructor
    // reports and the late answer finds nothing to lock.
    std::weak_ptr<SignInViewController> weak =
        std::static_pointer_cast<SignInViewController>(sharedFromThis());
    client_->signIn(userName, password, [weak](std::optional<UserState> state, std::optional<Error> error) {
        // The answer may come on another thread, and views may only be touched on the main one.
        // Locking there, not earlier, also means the temporary reference is released on the main
        // thread.
        Foundation::DispatchQueue::main().async([weak, state, error = std::move(error)] {
            if (auto self = weak.lock())
                self->signInAnswered(state, error);
        });
    });
    // Wipes the local copy as soon as the call returns, whatever the answer will be.
    secureErase(password);
}

void SignInViewController::signInAnswered(std::optional<UserState> state, std::optional<Error> error) {
    // Comes first because a disabled field cannot take the focus given to it below.
    setRunning(false);
    // Success needs both the signedIn state and no error. Any other state without an error gets
    // the general text below.
    if (state == UserState::signedIn && !error) {
        end(UserState::signedIn, std::nullopt);
        return;
    }
    if (error)
        signInLog.error("Sign-in failed: %{public}s", {error->message()});
    showError(error ? readableMessage(*error) : std::string("Unable to sign in."));
    // The password was cleared when it was sent, so that is what has to be typed again; the user
    // name is still there.
    passwordField_->becomeFirstResponder();
}

void SignInViewController::cancelTapped() {
    if (!running_)
        end(UserState::signedOut, cancelled());
}

// Later calls return at once because finish_ is empty by then.
void SignInViewController::end(std::optional<UserState> state, std::optional<Error> error) {
    if (!finish_)
        return;
    auto finish = std::move(finish_);
    // A moved-from std::function is not guaranteed to be empty, and both the check above and the
    // destructor rely on it being so.
    finish_ = nullptr;
    view()->endEditing(true);
    if (auto navigation = navigationController()) {
        const auto self = sharedFromThis();
        // popViewController removes whatever is on top, so it is right only when that is this
        // screen. With something pushed over it, this screen alone is cut out of the stack,
        // without animation, and the rest stays.
        if (navigation->topViewController() == self) {
            navigation->popViewController(true);
        } else {
            auto stack = navigation->viewControllers();
            std::erase(stack, self);
            navigation->setViewControllers(std::move(stack), false);
        }
    }
    // Reporting comes last and uses only locals, so the callback finds the screen already off the
    // stack and may change the navigation itself.
    finish(state, std::move(error));
}

void SignInViewController::setRunning(bool running) {
    running_ = running;
    userNameField_->setEnabled(!running);
    passwordField_->setEnabled(!running);
    signInButton_->setEnabled(!running);
    if (cancelButton_)
        cancelButton_->setEnabled(!running);
    // Starting clears the error of the previous attempt. Stopping leaves the label alone, so
    // showError is what brings up the new one.
    if (running) {
        errorLabel_->setHidden(true);
        activityIndicator_->startAnimating();
    } else {
        activityIndicator_->stopAnimating();
    }
}

void SignInViewController::showError(const std::string& message) {
    errorLabel_->setText(message);
    errorLabel_->setHidden(false);
}

} // namespace UserPoolSignIn

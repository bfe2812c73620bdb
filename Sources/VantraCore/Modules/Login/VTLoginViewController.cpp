/*
 * Builds the sign-in screen in viewDidLoad and carries user actions and sign-in results between
 * the view model and the coordinator. The log-in tap goes to the view model, which answers through
 * the VTLoginViewBehaviour methods here, such as opening a page, showing the user-pool client's
 * screen, reporting an error or moving on to the tab bar. Answers that may arrive from other
 * threads pass through onMain, which queues the work and drops it once the screen has gone. The
 * authorisation redirect takes the opposite way, from the hub through this screen to the view
 * model.
 */
#include "VantraCore/Modules/Login/VTLoginViewController.h"

#include "Foundation/DispatchQueue.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIStackView.h"
#include "UserPoolSignIn/AWSMobileClient.h"
#include "VantraCore/Main/Constants/VTPlistInfo.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Login/VTLoginAccessibilityConstants.h"
#include "VantraCore/Modules/Login/VTLoginConstants.h"
#include "VantraCore/Modules/Login/VTLoginConstraints.h"
#include "VantraCore/Modules/Login/VTLoginCoordinator.h"
#include "VantraCore/Modules/Login/VTLoginImageAssets.h"
#include "VantraCore/Modules/Login/VTLoginViewModel.h"

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

namespace VantraCore {

namespace {

// Runs `work` on the main queue later, while the screen still exists.
void onMain(const std::shared_ptr<VTLoginViewController>& screen,
            std::function<void(VTLoginViewController&)> work) {
    // Only a weak pointer travels with the queued block, so pending work does not prolong the
    // screen's life. The caller returns before the work has run, so the work must own copies of
    // whatever it uses.
    std::weak_ptr<VTLoginViewController> weak = screen;
    Foundation::DispatchQueue::main().async([weak, work = std::move(work)] {
        if (auto self = weak.lock())
            work(*self);
    });
}

// Release "1.2.0" with build "45" gives "v1.2.0(45)".
std::string versionText() {
    return "v" + value(VTPlistInfo::releaseVersionNumber) + "(" + value(VTPlistInfo::buildVersionNumber) +
           ")";
}

} // namespace

// The activity indicator is made here and not with the other views because its field is const.
// Holding the coordinator strongly makes no cycle, as the coordinator keeps only weak references.
VTLoginViewController::VTLoginViewController(std::shared_ptr<VTLoginViewModel> viewModel,
                                             std::shared_ptr<VTLoginCoordinator> coordinator)
    : activityIndicator_(IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large,
                                                              VantraColor::primary())),
      coordinator_(std::move(coordinator)), viewModel_(std::move(viewModel)) {}

// Requires that a shared_ptr already owns the screen, so it is not for use in the constructor. The
// static cast holds because the object is of this final class.
std::shared_ptr<VTLoginViewController> VTLoginViewController::sharedSelf() {
    return std::static_pointer_cast<VTLoginViewController>(sharedFromThis());
}

void VTLoginViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Must come first: the later steps dereference the views created here, and constraints between
    // views need them in one hierarchy before they take effect.
    buildViewHierarchy();
    buildConstraints();
    additionalSetup();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void VTLoginViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // Again each time, so the bar is gone when the environment list is popped.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void VTLoginViewController::buildViewHierarchy() {
    const auto self = sharedSelf();
    appLogoImageView_ = IOComponent::createImageView(image(VTLoginImageAssets::appBackgroundLogo),
                                                     UIViewContentMode::scaleAspectFit);
    stackView_ =
        IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                     UIStackView::Alignment::fill, Spacing::Vertical::medium);

    signUpButton_ =
        IOComponent::createTitleButton(VantraTypography::buttonText(), localized(VTLoginConstants::signUp),
                                       VantraColor::primary(), VantraColor::white());
    // A stack view leaves hidden arranged subviews out of its layout, so the log-in button takes
    // the whole stack and no gap remains above it.
    signUpButton_->setHidden(true);
    signUpButton_->layer()->setCornerRadius(Spacing::Horizontal::small);
    signUpButton_->layer()->setMasksToBounds(true);
    signUpButton_->addTarget(self, &VTLoginViewController::handleSignUpButtonAction,
                             UIControl::Event::touchUpInside);

    logInButton_ = IOComponent::createTitleButton(VantraTypography::buttonText().fixed(),
                                                  localized(VTLoginConstants::logIn), VantraColor::white());
    logInButton_->layer()->setBorderWidth(Spacing::Horizontal::extraExtraSmall);
    logInButton_->layer()->setBorderColor(VantraColor::white()->cgColor());
    logInButton_->layer()->setCornerRadius(Spacing::Horizontal::small);
    logInButton_->layer()->setMasksToBounds(true);
    logInButton_->addTarget(self, &VTLoginViewController::handleLogInButtonAction,
                            UIControl::Event::touchUpInside);

    termsServicesButton_ = IOComponent::createTitleButton(
        VantraTypography::caption(), localized(VTLoginConstants::termsServices), VantraColor::greyLight());
    termsServicesButton_->addTarget(self, &VTLoginViewController::handletermsServicesButtonAction,
                                    UIControl::Event::touchUpInside);

    versionLabel_ =
        IOComponent::createLabel(VantraTypography::caption().fixed(), std::nullopt, VantraColor::greyLight());
    // The label is created without text and gets it here once; the version cannot change while the
    // app runs.
    versionLabel_->setText(versionText());

    const auto root = view();
    root->addSubview(appLogoImageView_);
    stackView_->addArrangedSubview(signUpButton_);
    stackView_->addArrangedSubview(logInButton_);
    // Later subviews are drawn above earlier ones, so the activity indicator comes last to stay on
    // top. The casts give the list's elements one common type.
    for (const std::shared_ptr<UIView>& subview : {std::static_pointer_cast<UIView>(stackView_),
                                                   std::static_pointer_cast<UIView>(termsServicesButton_),
                                                   std::static_pointer_cast<UIView>(versionLabel_),
                                                   std::static_pointer_cast<UIView>(activityIndicator_)})
        root->addSubview(subview);
}

// The vertical layout is pinned from both ends. The logo hangs from the top edge, while the terms
// button stands on the bottom edge and carries the stack above it. The space between logo and
// stack absorbs the difference in screen height.
void VTLoginViewController::buildConstraints() {
    using PlinthUI::constrain;
    const auto root = view();
    constexpr auto equal = NSLayoutRelation::equal;
    constrain(appLogoImageView_, YAxisAnchor::topAnchor, root->topAnchor(), equal,
              5 * Spacing::Vertical::extraLarge);
    constrain(appLogoImageView_, XAxisAnchor::centerXAnchor, root->centerXAnchor());
    constrain(signUpButton_, DimensionAnchor::heightAnchor, 2 * Spacing::Vertical::large);
    constrain(logInButton_, DimensionAnchor::heightAnchor, 2 * Spacing::Vertical::large);
    // A minimum and not an equality: logo and stack are already placed from opposite edges, so a
    // fixed gap would conflict on all but one screen height.
    PlinthUI::constrainBelow(stackView_, appLogoImageView_, NSLayoutRelation::greaterThanOrEqual,
                             Spacing::Vertical::extraLarge);
    PlinthUI::constrainEdges(stackView_, PlinthUI::EdgeSets::horizontal(), nullptr, equal,
                             PlinthUI::DirectionalInsets::leadingAndTrailing(Spacing::Horizontal::medium));
    PlinthUI::constrainBelow(termsServicesButton_, stackView_, equal,
                             Spacing::Vertical::extraLarge + Spacing::Vertical::extraExtraSmall);
    constrain(termsServicesButton_, XAxisAnchor::centerXAnchor, root->centerXAnchor());
    constrain(termsServicesButton_, DimensionAnchor::heightAnchor,
              VTLoginConstraints::termsServicesBtnHeight);
    // The offset is negative because y grows downwards; this lifts the button above the bottom
    // edge and leaves the room in which the version label sits.
    constrain(termsServicesButton_, YAxisAnchor::bottomAnchor, root->bottomAnchor(), equal,
              -VTLoginConstraints::termsServicesBtnBottom);
    PlinthUI::constrainBelow(versionLabel_, termsServicesButton_);
    constrain(versionLabel_, XAxisAnchor::centerXAnchor, root->centerXAnchor());
    PlinthUI::constrainCenter(activityIndicator_, PlinthUI::Center::all(), root);
}

void VTLoginViewController::additionalSetup() {
    view()->setBackgroundColor(VantraColor::primary());
    // From here on the hub can deliver the authorisation redirect to authorizationCodeRecieved.
    // The views and the view model are ready by then.
    VantraCoreServices::shared().setAuthRedirectionDelegate(sharedSelf());
}

void VTLoginViewController::setupAutomationIdentifiers() {
    appLogoImageView_->setAccessibilityIdentifier(
        accessibilityIdentifier(AutomationControl::appLogoImageView));
    signUpButton_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::signUpButton));
    logInButton_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::logInButton));
    termsServicesButton_->setAccessibilityIdentifier(
        accessibilityIdentifier(AutomationControl::termsServicesButton));
    versionLabel_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::versionLabel));
}

void VTLoginViewController::setupForVoiceover() {
    // An image view is not an accessibility element by default, so VoiceOver would skip the label
    // set next. That label is the case's raw string, not a localized text.
    appLogoImageView_->setIsAccessibilityElement(true);
    appLogoImageView_->setAccessibilityLabel(rawValue(VTLoginImageAssets::appLogo));
    signUpButton_->setAccessibilityHint(localized(VTLoginAccessibilityConstants::signUpButtonAH));
    logInButton_->setAccessibilityHint(localized(VTLoginAccessibilityConstants::logInButtonAH));
    termsServicesButton_->setAccessibilityHint(
        localized(VTLoginAccessibilityConstants::termsServicesButtonAH));
    versionLabel_->setAccessibilityHint(localized(VTLoginAccessibilityConstants::versionLabelAH));
}

// Nothing is awaited here; the view model picks the path, and the outcome comes back later through
// navigateToDashboard or showError.
void VTLoginViewController::handleLogInButtonAction() {
    viewModel_->didSelectSignIn();
}

void VTLoginViewController::motionEnded(UIEventSubtype motion, UIEvent* /*event*/) {
    // The permission is asked on each shake, and other motions are ignored.
    if (motion == UIEventSubtype::motionShake && viewModel_->isEnvironmentChangeAllowed())
        coordinator_->navigateToEnvironmentListPage();
}

void VTLoginViewController::navigateToDashboard() {
    // The registration task and the sign-in client's handler call this off the main thread,
    // whereas the coordinator changes the window's content and so has to run on the main queue.
    onMain(sharedSelf(),
           [](VTLoginViewController& self) { self.coordinator_->navigateToFirstDestination(); });
}

// Opens the page directly on the caller's thread, so call it on the main thread, as the log-in tap
// does.
void VTLoginViewController::openAuthorizationURL(const Foundation::URL& url) {
    UIApplication::shared().open(url);
}

void VTLoginViewController::signInUsingAWS(SignInCompletionHandler completionHandler) {
    auto navigation = navigationController();
    // Outside a navigation controller a new one is passed, so showSignIn gets a non-null argument
    // either way.
    if (!navigation)
        navigation = make<UINavigationController>();
    UserPoolSignIn::SignInUIOptions options;
    options.canCancel = true;
    // The same logo as on this screen, recoloured with the primary colour for the client's own
    // screen.
    options.logoImage = image(VTLoginImageAssets::appBackgroundLogo)->withTintColor(VantraColor::primary());
    options.primaryColor = VantraColor::primary();
    // Matches this screen, where the sign-up button is hidden too.
    options.disableSignUpButton = true;
    // The handler is passed on unchanged, so it runs on the client's thread and not on the main
    // queue.
    UserPoolSignIn::AWSMobileClient::shared()->showSignIn(navigation, std::move(options), std::nullopt,
                                                          std::move(completionHandler));
}

void VTLoginViewController::showError(const std::string& message) {
    // The message is captured by value because the caller's string may be gone when the block
    // runs.
    onMain(sharedSelf(), [message](VTLoginViewController& self) {
        VTAlertController::showAlert(self.sharedSelf(), VTAlertController::defaultTitle(), message,
                                     std::nullopt, std::nullopt);
    });
}

// Starts are not counted: after two starts a single serviceEnded still hides the indicator.
void VTLoginViewController::serviceStarted() {
    onMain(sharedSelf(), [](VTLoginViewController& self) {
        self.activityIndicator_->setHidden(false);
        self.activityIndicator_->startAnimating();
    });
}

void VTLoginViewController::serviceEnded() {
    onMain(sharedSelf(), [](VTLoginViewController& self) {
        self.activityIndicator_->setHidden(true);
        self.activityIndicator_->stopAnimating();
    });
}

void VTLoginViewController::authorizationCodeRecieved(const Foundation::URL& url) {
    // The URL is copied into the block, as the reference need not outlive this call. A redirect
    // that arrives while the screen is going away is dropped with it.
    onMain(sharedSelf(),
           [url](VTLoginViewController& self) { self.viewModel_->authorizationRedirectReceived(url); });
}

} // namespace VantraCore

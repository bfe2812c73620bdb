/*
 * Chooses what the window shows, login or the tab bar, and carries out sign-out. start() clears
 * leftovers on a first run, then decides from the stored token for EPIC or from the sign-in
 * client's answer otherwise. Both outcomes end in addLoginVC or addTabBarCoordinators, which also
 * close or open the sign-in session and restyle the bars. Sign-out requests meet in signOutNow,
 * with the session and signedOut_ keeping repeated requests from running it twice.
 */
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"

#include "Foundation/Date.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/UserDefaults.h"
#include "OSLog/Logger.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIWindow.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/VTSignInClient.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Models/Patient/VTPatientModel.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/TabBar/VTTabBarCoordinator.h"
#include "VantraCore/Utilities/Extensions/DateExtensions.h"
#include "VantraCore/Utilities/Extensions/TypographyFont.h"
#include "VantraCore/Utilities/Storage/UserDefaultsExtensions.h"

#include <stdexcept>

namespace VantraCore {

using UIKit::NSAttributedString;
using UserPoolSignIn::UserState;

namespace {

const OSLog::Logger& logger() {
    static const OSLog::Logger log("com.vantra.VantraCore", "AppCoordinator");
    return log;
}

// The fallback keeps a null font out of the title attributes when the typography's font cannot be
// resolved.
std::shared_ptr<UIKit::UIFont> fontOrSystem(const Typorum::Typography& typography) {
    auto resolved = font(typography);
    return resolved ? resolved : UIKit::UIFont::systemFont(14);
}

} // namespace

// The window is required, as the body uses it at once; a null client selects the user-pool one.
VTAppCoordinator::VTAppCoordinator(std::shared_ptr<UIKit::UIWindow> window,
                                   std::shared_ptr<VTSignInClient> signInClient)
    : window_(std::move(window)),
      signInClient_(signInClient ? std::move(signInClient) : VTSignInClient::userPool()) {
    window_->setBackgroundColor(UIKit::UIColor::white());
}

void VTAppCoordinator::start() {
    // Without a usable keychain no user can be restored or kept: say so, and offer sign-in.
    if (auto problem = VTKeychainWrapper::current()->storeProblem()) {
        logger().error("The keychain cannot be opened, so no user is restored: %{public}s", {*problem});
        addLoginVC();
        // addLoginVC leaves the window without a root when no login coordinator can be made, and
        // then there is nothing to present the alert on.
        if (const auto& root = window_->rootViewController())
            VTAlertController::showAlert(root, std::runtime_error(*problem));
        // Returning here leaves the first-run flag unset, so the cleanup below still happens on a
        // later launch with a working keychain.
        return;
    }
    auto& defaults = Foundation::UserDefaults::standard();
    // Keychain items can outlive a deleted app while user defaults do not, so a missing flag means
    // any stored credentials belong to an earlier installation. The flag is set after the wipe, so
    // an interrupted first run wipes again.
    if (!hasRunBefore(defaults)) {
        VTKeychainWrapper::current()->removeAllKeys();
        setHasRunBefore(defaults, true);
    }
    if (VantraCoreServices::shared().fhirServiceManager()->preferredServiceType() == FHIRServiceType::EPIC) {
        addRootViewController();
        return;
    }
    // Until the client answers the window shows its white background.
    std::weak_ptr<VTAppCoordinator> weakSelf = weak_from_this();
    // The weak reference lets the coordinator go away while the client is still working, and the
    // hop to the main queue is needed because choose() changes the window.
    signInClient_->initialize([weakSelf](std::optional<UserState> state) {
        Foundation::DispatchQueue::main().async([weakSelf, state] {
            if (auto self = weakSelf.lock())
                self->choose(state);
        });
    });
}

void VTAppCoordinator::choose(std::optional<UserState> state) {
    if (!state) {
        addLoginVC();
    } else if (*state == UserState::signedIn && VTKeychainWrapper::current()->patientID()) {
        addTabBarCoordinators();
    } else {
        // A user who is signed in but has no stored patient id also ends up here; signing out
        // first keeps the client's state in step with the login screen.
        signInClient_->signOut();
        addLoginVC();
    }
}

void VTAppCoordinator::addRootViewController() {
    const auto& keychain = VTKeychainWrapper::current();
    const auto token = keychain->accessToken();
    const auto expiryText = keychain->accessTokenExpiryTime();
    // Text that does not read as an expiry time counts as expired.
    const auto expiry = token && expiryText ? toDate(*expiryText) : std::nullopt;
    // A missing token, a missing expiry or an expiry equal to the present moment all lead to
    // login.
    if (expiry && *expiry > Foundation::Date::now())
        addTabBarCoordinators();
    else
        addLoginVC();
}

void VTAppCoordinator::addLoginVC() {
    // Before the keychain and the hub are cleared: nothing begun for the last user writes there
    // afterwards.
    VantraCoreServices::shared().signInSession().endCurrent();
    // Appearance proxies affect views that enter a window afterwards, so the styling has to
    // precede the new root, here and for the tab bar.
    setupAppearance(false);
    VTKeychainWrapper::current()->removeAllKeys();
    auto& hub = VantraCoreServices::shared();
    hub.patient.store(std::nullopt);
    hub.userPreferredLocation.store(std::nullopt);
    auto& creators = VTCoordinatorCreators::shared();
    if (auto login = VTCoordinatorCreators::make(creators.login, "login", window_))
        login->start();
    else
        window_->setRootViewController(nullptr); // nothing of the last user stays on screen
}

void VTAppCoordinator::addTabBarCoordinators() {
    // The session begins before the tab bar is built, so work its screens start already finds a
    // current generation.
    VantraCoreServices::shared().signInSession().begin();
    signedOut_ = false;
    setupAppearance(true);
    std::make_shared<VTTabBarCoordinator>(window_)->start();
}

void VTAppCoordinator::sigOut() {
    // With a session open, the request goes through its generation. Without one, signedOut_ makes
    // a second request do nothing until the tab bar is shown again.
    if (auto generation = VantraCoreServices::shared().signInSession().current())
        sigOut(*generation);
    else if (!signedOut_) // asked for outside a session begun here: signing out is never refused
        signOutNow();
}

void VTAppCoordinator::sigOut(VTSignInSession::Generation generation) {
    // Naming the generation ties the request to the session it came from; if end() refuses it, the
    // user stays signed in.
    if (VantraCoreServices::shared().signInSession().end(generation))
        signOutNow();
}

void VTAppCoordinator::signOutNow() {
    // Set before the calls below, so a request without a session that arrives during them does not
    // start another sign-out.
    signedOut_ = true;
    signInClient_->signOut();
    addLoginVC();
}

void VTAppCoordinator::setupAppearance(bool isLoggedIn) {
    UIKit::UINavigationBarAppearance appearance;
    if (!isLoggedIn)
        appearance.backgroundColor = VantraColor::white();
    appearance.titleTextAttributes = {
        {NSAttributedString::Key::font, fontOrSystem(VantraTypography::navigation())},
        {NSAttributedString::Key::foregroundColor, VantraColor::dark()},
    };
    auto& bars = UIKit::UINavigationBar::appearance();
    bars.standardAppearance = appearance;
    // With no scroll-edge appearance, UIKit uses the standard one with a transparent background
    // when content is at the top; the login screens keep the white bar there too.
    bars.scrollEdgeAppearance = isLoggedIn ? std::nullopt : std::optional(appearance);

    auto& buttons = UIKit::UIBarButtonItem::appearance();
    buttons.tintColor = VantraColor::primary();
    buttons.setTitleTextAttributes(
        {{NSAttributedString::Key::font, fontOrSystem(VantraTypography::buttonText())}});
}

void VTAppCoordinator::popToRootViewController() {
    // While login is showing, the root is normally no tab bar controller, so the method returns
    // without touching anything.
    auto tabs = std::dynamic_pointer_cast<UIKit::UITabBarController>(window_->rootViewController());
    auto selected = tabs ? tabs->selectedViewController() : nullptr;
    if (!selected)
        return;
    if (auto navigationController = std::dynamic_pointer_cast<UIKit::UINavigationController>(selected)) {
        // The pop is not animated, so the root is already in place when the presented screen
        // slides away.
        navigationController->popToRootViewController(false);
        navigationController->dismiss(true);
        return;
    }
    // The selected tab is not a navigation controller itself but may sit inside one; either way
    // its own presented screen is dismissed last.
    if (auto navigationController = selected->navigationController()) {
        navigationController->popToRootViewController(false);
        navigationController->dismiss(true);
    }
    selected->dismiss(true);
}

} // namespace VantraCore

#pragma once
// The root coordinator: makes the launch's choice between the sign-in screen and the signed-in
// tab bar, switches the window between them later (sign-in done, sign-out), sets the
// navigation-bar look of each, and returns the selected tab to its first screen when a flow
// ends. The hub creates it on the application window and keeps it; everything here runs on the
// main thread.
//
// Showing sign-in, at launch or sign-out, wipes what the last user left: every keychain item of
// the app (with the RSA key items) and the hub's patient and preferred location.

#include "UserPoolSignIn/UserState.h"
#include "VantraCore/Main/Coordinators/VTRootCoordinator.h"

#include <memory>
#include <optional>

namespace UIKit {
class UIWindow;
}

namespace VantraCore {

class VTSignInClient;

class VTAppCoordinator : public VTRootCoordinator, public std::enable_shared_from_this<VTAppCoordinator> {
public:
    // `init(window:)`: the window's background becomes white. The user-pool client by default.
    explicit VTAppCoordinator(std::shared_ptr<UIKit::UIWindow> window,
                              std::shared_ptr<VTSignInClient> signInClient = nullptr);

    using VTRootCoordinator::start;
    // The launch decision: a keychain that cannot be opened is logged, naming the file, and
    // sign-in is shown with the generic error alert; on the first run the keychain is emptied;
    // then, for the HAPI source,
    // the sign-in client's kept user (signed in with a stored patient id: the tab bar; no
    // state: sign-in; anything else: signed out, then sign-in), chosen on the main thread when
    // the client answers; for the Epic source, a stored token whose expiry lies ahead.
    void start() override;

    // The navigation-bar and bar-button look, applied to bars created afterwards.
    virtual void setupAppearance(bool isLoggedIn);
    // The sign-in screen becomes the window's root (through the "login" creator); the keychain
    // and the hub's patient and place are cleared first.
    virtual void addLoginVC();
    // The tab bar becomes the window's root.
    virtual void addTabBarCoordinators();
    // Signs out of the sign-in client and shows sign-in. Requests that arrive together (queued
    // on the main queue before the first one ran) make one sign-out.
    virtual void sigOut();
    // The selected tab's stack goes back to its first screen at once; what it presents is
    // dismissed, animated. Nothing unless the root is a tab bar controller.
    virtual void popToRootViewController();

    const std::shared_ptr<UIKit::UIWindow>& window() const { return window_; }

private:
    // Epic source: the tab bar while the stored access token has not expired.
    void addRootViewController();
    void choose(std::optional<UserPoolSignIn::UserState> state);

    std::shared_ptr<UIKit::UIWindow> window_;
    std::shared_ptr<VTSignInClient> signInClient_;
    bool signingOut_ = false;
};

} // namespace VantraCore

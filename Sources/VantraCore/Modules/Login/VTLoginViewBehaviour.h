#pragma once
// What the sign-in view model asks of its screen: hand over to the tab bar,
// open the EHR's authorisation page, show the user-pool client's built-in
// sign-in screen, and show a sign-in failure. The screen moves each call's work
// to the main queue itself.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

#include "Foundation/URL.h"
#include "UserPoolSignIn/Error.h"
#include "UserPoolSignIn/UserState.h"

#include <functional>
#include <optional>
#include <string>

namespace VantraCore {

class VTLoginViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    // Runs on the sign-in client's thread.
    using SignInCompletionHandler =
        std::function<void(std::optional<UserPoolSignIn::UserState>, std::optional<UserPoolSignIn::Error>)>;

    virtual void navigateToDashboard() = 0;
    virtual void openAuthorizationURL(const Foundation::URL& url) = 0;
    virtual void signInUsingAWS(SignInCompletionHandler completionHandler) = 0;
    virtual void showError(const std::string& message) = 0;
};

} // namespace VantraCore

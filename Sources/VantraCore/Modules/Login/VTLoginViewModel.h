#pragma once
// The sign-in screen's logic. The log-in tap chooses the path by the FHIR
// source of the hub's service manager: HAPI signs in on the user-pool client's
// built-in screen and stores the user's "custom:patientId" as the keychain's
// patient id; EPIC starts an authorisation attempt (state and PKCE S256) and
// opens the EHR's page, and the redirect that answers the pending attempt runs
// the dynamic-client-registration flow off the main thread. Either success
// hands over to the tab bar; any failure shows "Unable to Login, Please try
// again".

#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/OAuthAuthorizationSession.h"

#include "Foundation/URL.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace VantraCore {

class DynamicClientRegistrationManager;
class VTLoginViewBehaviour;

class VTLoginViewModel : public VTBaseViewModel {
public:
    // The signed-in user's attributes by name, or nothing; the handler runs on
    // the client's thread.
    using UserAttributes = std::optional<std::map<std::string, std::string>>;
    using UserAttributesSource = std::function<void(std::function<void(UserAttributes)> handler)>;

    static constexpr const char* loginFailureMessage = "Unable to Login, Please try again";

    // Create with UIKit::make, so the base registers for reachability. `userAttributes` defaults
    // to the user-pool client's shared instance.
    explicit VTLoginViewModel(std::shared_ptr<DynamicClientRegistrationManager> dcrManager,
                              UserAttributesSource userAttributes = nullptr);
    ~VTLoginViewModel() override;

    std::shared_ptr<VTLoginViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    virtual void setView(const std::shared_ptr<VTLoginViewBehaviour>& view);

    // The Info.plist environment is exactly "dev" or "stage"; anything else, an unknown or empty
    // value included, is a production build.
    static bool isDevelopmentBuild();
    // The environment list may be opened only in development builds.
    virtual bool isEnvironmentChangeAllowed() const { return isDevelopmentBuild(); }
    // Starts a new authorisation attempt and gives its page.
    virtual std::optional<Foundation::URL> getAuthorizationURL();
    // The log-in tap, on the main thread.
    virtual void didSelectSignIn();
    // A redirect to the app: taken only as the answer of the pending attempt (the
    // configured redirect URI, its state); its first non-empty "code" starts the
    // registration. An "error" answer ends the attempt with the failure message;
    // anything else, and any redirect while a registration runs, is ignored.
    virtual void authorizationRedirectReceived(const Foundation::URL& url);

    const OAuthAuthorizationSession& authorizationSession() const { return authorizationSession_; }

private:
    std::shared_ptr<VTLoginViewModel> sharedSelf() {
        return std::static_pointer_cast<VTLoginViewModel>(shared_from_this());
    }
    void handleAWSSignIn();
    void fetchUserData();
    // In a task of its own; keeps the view model until it ends.
    void implementDCRFlow(const std::string& authCode, const std::string& codeVerifier);
    void showLoginFailure() const;

    const std::shared_ptr<DynamicClientRegistrationManager> dcrManager_;
    const UserAttributesSource userAttributes_;
    OAuthAuthorizationSession authorizationSession_;
    std::weak_ptr<VTLoginViewBehaviour> view_;
};

} // namespace VantraCore

/*
 * Runs both sign-in paths and reports each outcome to the screen through a weakly held view. On
 * the HAPI path the client's sign-in screen is followed by a fetch of the user's attributes, whose
 * patient id goes to the keychain before the tab bar is shown. On the other path a page is opened,
 * and the later redirect must match the pending attempt in authorizationSession_ before its code
 * is exchanged in a detached task. Callbacks arrive on other threads, so the view does its own
 * switching to the main queue.
 */
#include "VantraCore/Modules/Login/VTLoginViewModel.h"

#include "Foundation/Task.h"
#include "OSLog/Logger.h"
#include "UserPoolSignIn/AWSMobileClient.h"
#include "VantraCore/Main/Constants/VTAppConstants.h"
#include "VantraCore/Main/Constants/VTPlistInfo.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/Login/VTLoginViewBehaviour.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/DynamicClientRegistrationManager.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

#include <exception>

namespace VantraCore {

namespace {

const OSLog::Logger& logger() {
    static const OSLog::Logger log("com.vantra.VantraCore", "Login");
    return log;
}

VTLoginViewModel::UserAttributesSource userPoolAttributes() {
    return [](std::function<void(VTLoginViewModel::UserAttributes)> handler) {
        UserPoolSignIn::AWSMobileClient::shared()->getUserAttributes(
            [handler = std::move(handler)](auto attributes, auto /*error*/) {
                // The error is dropped; missing attributes are what lead to the failure message.
                handler(std::move(attributes));
            });
    };
}

// An empty value is no patient id.
std::optional<std::string> patientId(const VTLoginViewModel::UserAttributes& attributes) {
    if (!attributes)
        return std::nullopt;
    const auto found = attributes->find(VTAppConstants::customPatientAttributeKey);
    if (found == attributes->end() || found->second.empty())
        return std::nullopt;
    return found->second;
}

} // namespace

VTLoginViewModel::VTLoginViewModel(std::shared_ptr<DynamicClientRegistrationManager> dcrManager,
                                   UserAttributesSource userAttributes)
    : dcrManager_(std::move(dcrManager)),
      userAttributes_(userAttributes ? std::move(userAttributes) : userPoolAttributes()) {}

VTLoginViewModel::~VTLoginViewModel() = default;

void VTLoginViewModel::setView(const std::shared_ptr<VTLoginViewBehaviour>& view) {
    // Weak because the screen owns this view model; a strong pointer would keep both alive for
    // good.
    view_ = view;
    setReachabilityDelegate(view);
}

bool VTLoginViewModel::isDevelopmentBuild() {
    const auto environment = fromRawValue<Environment>(value(VTPlistInfo::environment));
    // An unknown value yields an empty optional, which equals neither case and so counts as
    // production.
    return environment == Environment::dev || environment == Environment::stage;
}

std::optional<Foundation::URL> VTLoginViewModel::getAuthorizationURL() {
    // The attempt's URL is finished (each value encoded once); it is not encoded
    // again.
    return Foundation::URL::fromString(authorizationSession_.getAuthorizationURL());
}

void VTLoginViewModel::didSelectSignIn() {
    const auto serviceManager = VantraCoreServices::shared().fhirServiceManager();
    // Without a service manager the authorisation page is used, the same as for a source other
    // than HAPI.
    if (serviceManager && serviceManager->preferredServiceType() == FHIRServiceType::HAPI) {
        handleAWSSignIn();
        return;
    }
    if (const auto url = getAuthorizationURL())
        if (auto view = view_.lock())
            view->openAuthorizationURL(*url);
}

void VTLoginViewModel::handleAWSSignIn() {
    auto view = view_.lock();
    if (!view)
        return;
    std::weak_ptr<VTLoginViewModel> weakSelf = sharedSelf();
    view->signInUsingAWS([weakSelf](std::optional<UserPoolSignIn::UserState> state, auto /*error*/) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // An absent state compares unequal to signedIn, so it ends in the failure message as well.
        if (state == UserPoolSignIn::UserState::signedIn)
            self->fetchUserData();
        else
            self->showLoginFailure();
    });
}

void VTLoginViewModel::fetchUserData() {
    std::weak_ptr<VTLoginViewModel> weakSelf = sharedSelf();
    userAttributes_([weakSelf](UserAttributes attributes) {
        const auto id = patientId(attributes);
        // The id is kept even when the screen has gone meanwhile; a refused write
        // is a failure.
        const bool stored = id && VTKeychainWrapper::current()->setPatientID(id);
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (!stored) {
            self->showLoginFailure();
            return;
        }
        if (auto view = self->view())
            view->navigateToDashboard();
    });
}

void VTLoginViewModel::authorizationRedirectReceived(const Foundation::URL& url) {
    auto redirect = authorizationSession_.takeRedirect(url.absoluteString());
    if (redirect.code) {
        implementDCRFlow(*redirect.code, redirect.codeVerifier);
        return;
    }
    // Other refusals stay silent, so a stray redirect shows the user no error.
    if (redirect.refusal == OAuthRedirectRefusal::authorizationError) {
        logger().info("The authorisation ended with %{public}s", {redirect.error});
        showLoginFailure();
    }
}

void VTLoginViewModel::implementDCRFlow(const std::string& authCode, const std::string& codeVerifier) {
    // The strong pointer keeps the view model, and with it the session and the manager, until the
    // task ends.
    auto self = sharedSelf();
    Foundation::Task<>::detached([self, authCode, codeVerifier] {
        // The view is locked only for this call, so the task does not hold the screen during the
        // registration; it is looked up again afterwards.
        if (auto view = self->view())
            view->serviceStarted();
        bool succeeded = false;
        try {
            self->dcrManager_->implementDCRFlow(authCode, codeVerifier);
            succeeded = true;
        } catch (const std::exception& error) {
            logger().error("The client registration failed: %{private}s", {error.what()});
        }
        // Comes before the view check, so the run is closed after success, failure or the loss of
        // the screen; while it stays open, further redirects are ignored.
        self->authorizationSession_.finishRun();
        auto view = self->view();
        if (!view)
            return;
        // The main queue keeps this order: the indicator stops before the tab bar or the alert
        // appears.
        view->serviceEnded();
        if (succeeded)
            view->navigateToDashboard();
        else
            view->showError(loginFailureMessage);
    });
}

void VTLoginViewModel::showLoginFailure() const {
    if (auto view = view_.lock())
        view->showError(loginFailureMessage);
}

} // namespace VantraCore

#pragma once
// The token interceptor of the app's session. Adapt puts the stored bearer token into requests
// for the EHR and the backend (never into their token and registration requests). Retry sends a
// failed request once more: after a 401 at the EHR or the backend it first renews that server's
// token, once however many requests meet the 401 together (a 401 while that server's renewal
// runs waits for it and goes again with its token; one sent before the last renewal goes again
// at once; a refused token request itself is not sent again); other failures of
// idempotent requests (GET, PUT, DELETE) go again after 2 s, except a client error other than
// 408 and 429 and a timeout after the whole request went out, and a POST is resent only after a
// successful renewal. A second failure of an EHR request signs out the session signed in when
// it failed: once per session, however many fail and whenever, and only after each of those
// requests has ended with its own error, so no caller hears of its failure after the sign-in
// screen replaced its own.

#include "Foundation/Concurrency/Mutex.h"
#include "HTTPClient/RequestInterceptor.h"
#include "VantraCore/Main/VTSignInSession.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace VantraCore {

class JWTBearerServiceProtocol;
class VTWSTokenServiceProtocol;
class JWTManager;
class VTKeychainWrapper;

class VantraRequestInterceptor final : public HTTPClient::RequestInterceptor,
                                       public std::enable_shared_from_this<VantraRequestInterceptor> {
public:
    VantraRequestInterceptor();

    // Run on the main queue, once per session, after a second EHR failure, with the session
    // that failed; set by whoever owns signing out.
    using SignOutHandler = std::function<void(VTSignInSession::Generation)>;
    void setSignOutHandler(SignOutHandler handler);

    void adapt(const Foundation::URLRequest& urlRequest, HTTPClient::Session& session,
               std::function<void(HTTPClient::AdaptResult)> completion) override;
    void retry(const HTTPClient::Request& request, HTTPClient::Session& session,
               const HTTPClient::Error& error,
               std::function<void(HTTPClient::RetryResult)> completion) override;

private:
    using Completion = std::function<void(HTTPClient::RetryResult)>;
    // Told whether the renewal stored a new token.
    using RenewalWaiter = std::function<void(bool renewed)>;
    // One server's token renewal: at most one runs, and the 401s that meet it wait for its end.
    struct Renewal {
        Foundation::Mutex mutex;
        bool running VT_GUARDED_BY(mutex) = false;
        std::vector<RenewalWaiter> waiters VT_GUARDED_BY(mutex);
    };
    // Each renews the token and stores it; true when a new token is stored.
    bool retryEpicDynamicClientRegistration();
    bool retryVTWSToken();
    // Joins the running renewal of the server, or starts one unless the token has been renewed
    // since `sent` went out.
    void retryAfterRenewal(bool epic, const Foundation::URLRequest& sent, RenewalWaiter waiter);
    void renew(bool epic);
    // Notes the final failure of `request` in `generation`; true when no sign-out is queued yet.
    bool noteFinalFailure(VTSignInSession::Generation generation, const HTTPClient::Request& request);
    // On the main queue: the handler runs once the session's failed requests have all ended.
    void signOutWhenSettled(VTSignInSession::Generation generation);

    JWTBearerServiceProtocol& jwtBearerService();
    VTWSTokenServiceProtocol& vtwsTokenService();

    const int retryLimit_;
    const double retryDelay_;
    const int authErrorCode_;
    // One renewal per server: a 401 from the EHR while the backend's token is being renewed (or
    // the other way round) still renews its own server's token, rather than being retried with
    // the refused token, which for the EHR would sign the patient out.
    Renewal epicRenewal_, vtwsRenewal_;

    std::once_flag jwtBearerOnce_, vtwsTokenOnce_;
    std::shared_ptr<JWTBearerServiceProtocol> jwtBearerService_;
    std::shared_ptr<VTWSTokenServiceProtocol> vtwsTokenService_;

    Foundation::Mutex signOutMutex_;
    SignOutHandler signOutHandler_ VT_GUARDED_BY(signOutMutex_);
    // The session whose sign-out is queued, with the requests that failed for it.
    std::optional<VTSignInSession::Generation> queuedGeneration_ VT_GUARDED_BY(signOutMutex_);
    std::vector<std::weak_ptr<const HTTPClient::Request>> failedRequests_ VT_GUARDED_BY(signOutMutex_);
    // The last session handed to the handler; its later failures change nothing.
    std::optional<VTSignInSession::Generation> signedOutGeneration_ VT_GUARDED_BY(signOutMutex_);
};

} // namespace VantraCore

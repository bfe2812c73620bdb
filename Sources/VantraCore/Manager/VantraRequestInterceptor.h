#pragma once
// The token interceptor of the app's session. Adapt puts the stored bearer token into requests
// for the EHR and the backend (never into their token and registration requests). Retry sends a
// failed request once more: after a 401 at the EHR or the backend it first renews that server's
// token; other failures of idempotent requests (GET, PUT, DELETE) go again after 2 s, and a
// POST is resent only after a successful renewal. A second failure of an EHR request signs the
// user out, once however many fail together.

#include "HTTPClient/RequestInterceptor.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace VantraCore {

class JWTBearerServiceProtocol;
class VTWSTokenServiceProtocol;
class JWTManager;
class VTKeychainWrapper;

class VantraRequestInterceptor final : public HTTPClient::RequestInterceptor,
                                       public std::enable_shared_from_this<VantraRequestInterceptor> {
public:
    VantraRequestInterceptor();

    // Run on the main queue after a second EHR failure; set by whoever owns signing out.
    void setSignOutHandler(std::function<void()> handler);

    void adapt(const Foundation::URLRequest& urlRequest, HTTPClient::Session& session,
               std::function<void(HTTPClient::AdaptResult)> completion) override;
    void retry(const HTTPClient::Request& request, HTTPClient::Session& session,
               const HTTPClient::Error& error,
               std::function<void(HTTPClient::RetryResult)> completion) override;

private:
    using Completion = std::function<void(HTTPClient::RetryResult)>;
    // Each renews the token and stores it; true when a new token is stored.
    bool retryEpicDynamicClientRegistration();
    bool retryVTWSToken();
    void renew(bool epic, bool idempotent, Completion completion);
    void queueSignOut();

    JWTBearerServiceProtocol& jwtBearerService();
    VTWSTokenServiceProtocol& vtwsTokenService();

    const int retryLimit_;
    const double retryDelay_;
    const int authErrorCode_;
    std::atomic<bool> isTokenRefreshing_{false};
    std::atomic<bool> isSignOutQueued_{false};

    std::once_flag jwtBearerOnce_, vtwsTokenOnce_;
    std::shared_ptr<JWTBearerServiceProtocol> jwtBearerService_;
    std::shared_ptr<VTWSTokenServiceProtocol> vtwsTokenService_;

    std::mutex handlerMutex_;
    std::function<void()> signOutHandler_;
};

} // namespace VantraCore

#pragma once
// Keeps the one pending sign-in attempt and decides whether a redirect to the app is its answer:
// only the configured redirect URI carrying the pending attempt's state is taken, and only one
// registration runs at a time. Safe from any thread.

#include "Foundation/Concurrency/Mutex.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/OAuthAuthorizationAttempt.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/OAuthRedirectRefusal.h"

#include <optional>
#include <string>

namespace VantraCore {

class OAuthAuthorizationSession {
public:
    struct Redirect {
        // Set when the redirect is taken: the code to exchange and the attempt's verifier. A
        // registration run has then begun; the caller ends it with finishRun().
        std::optional<std::string> code;
        std::string codeVerifier;
        std::optional<OAuthRedirectRefusal> refusal;
        // With authorizationError: the server's "error" and "error_description" values.
        std::string error;
        std::string errorDescription;
    };

    // Starts a new attempt (replacing any pending one) and gives its authorisation URL.
    std::string getAuthorizationURL();
    // As getAuthorizationURL(), with the attempt given (tests replay fixed values).
    std::string begin(OAuthAuthorizationAttempt attempt);

    // Checks `url` against the configured redirect URI and the pending attempt. Taken: the
    // first non-empty "code". An "error" item ends the attempt; other refusals leave it pending.
    Redirect takeRedirect(const std::string& url);
    // Ends the registration run begun by takeRedirect, whether it succeeded or failed. The
    // attempt ended when its code was taken (a code is good for one exchange): to try again,
    // start a new attempt.
    void finishRun();

    bool isAttemptPending() const;
    bool isRunning() const;

private:
    mutable Foundation::Mutex mutex_;
    std::optional<OAuthAuthorizationAttempt> pending_ VT_GUARDED_BY(mutex_);
    bool running_ VT_GUARDED_BY(mutex_) = false;
};

} // namespace VantraCore

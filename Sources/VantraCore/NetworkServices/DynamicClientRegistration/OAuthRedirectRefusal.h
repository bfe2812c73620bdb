#pragma once
// Why a redirect to the app was not taken as the answer of the pending sign-in attempt.

namespace VantraCore {

enum class OAuthRedirectRefusal {
    notRedirectURI,      // scheme, host, port or path differ from the configured redirect URI
    noPendingAttempt,    // no sign-in was started, or it has ended
    stateMissing,        // no "state" item
    stateMismatch,       // a "state" that is not the pending attempt's
    authorizationError,  // the server sent an "error" item: the attempt has ended
    codeMissing,         // no non-empty "code" item
    registrationRunning, // a registration with an earlier code is still running
};

} // namespace VantraCore

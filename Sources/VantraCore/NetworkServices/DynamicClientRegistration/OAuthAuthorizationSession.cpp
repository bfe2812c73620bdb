/*
 * Tracks a sign-in through two pieces of state under one mutex: the pending attempt and a running
 * flag. Starting an attempt stores it and returns its URL; a matching redirect then trades it for
 * the code and verifier and raises the flag. The flag blocks further redirects until finishRun
 * lowers it, so each taken redirect needs that call, also after a failed registration.
 */
#include "VantraCore/NetworkServices/DynamicClientRegistration/OAuthAuthorizationSession.h"

#include "Foundation/URLComponents.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

#include <algorithm>
#include <cctype>

namespace VantraCore {

namespace {
// Missing text becomes empty, so two absent values compare equal. The lambda takes unsigned char
// because tolower is undefined for negative char values.
std::string lowercased(std::optional<std::string> text) {
    std::string result = text.value_or("");
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// An empty path and "/" name the same resource of an http(s) authority.
std::string normalisedPath(const Foundation::URLComponents& components) {
    const std::string path = components.path();
    return path.empty() ? "/" : path;
}

bool sameEndpoint(const Foundation::URLComponents& a, const Foundation::URLComponents& b) {
    return lowercased(a.scheme()) == lowercased(b.scheme()) && lowercased(a.host()) == lowercased(b.host()) &&
           a.port() == b.port() && normalisedPath(a) == normalisedPath(b);
}

// The first match wins among duplicates. With nonEmpty, "code=&code=abc" gives "abc"; without it,
// "state=" gives an empty value rather than none, so it counts as present.
std::optional<std::string> firstValue(const std::vector<Foundation::URLQueryItem>& items,
                                      std::string_view name, bool nonEmpty = false) {
    for (const auto& item : items)
        if (item.name == name && item.value && !(nonEmpty && item.value->empty()))
            return item.value;
    return std::nullopt;
}

OAuthAuthorizationSession::Redirect refused(OAuthRedirectRefusal refusal) {
    OAuthAuthorizationSession::Redirect redirect;
    redirect.refusal = refusal;
    return redirect;
}
} // namespace

std::string OAuthAuthorizationSession::getAuthorizationURL() {
    return begin(OAuthAuthorizationAttempt::make());
}

std::string OAuthAuthorizationSession::begin(OAuthAuthorizationAttempt attempt) {
    // Built before the attempt is moved into pending_, and outside the lock, as it touches no
    // shared state.
    std::string url = attempt.authorizationURL();
    Foundation::MutexLock lock(mutex_);
    pending_ = std::move(attempt);
    return url;
}

OAuthAuthorizationSession::Redirect OAuthAuthorizationSession::takeRedirect(const std::string& url) {
    // Held to the end so that checking and taking are one step: if two threads bring the same
    // redirect, the second finds running_ set and is refused.
    Foundation::MutexLock lock(mutex_);
    if (running_)
        return refused(OAuthRedirectRefusal::registrationRunning);
    if (!pending_)
        return refused(OAuthRedirectRefusal::noPendingAttempt);

    // Either text failing to parse counts as a mismatch, including the configured one.
    const auto received = Foundation::URLComponents::fromString(url);
    const auto expected = Foundation::URLComponents::fromString(redirectUrl(currentEnvironment()));
    if (!received || !expected || !sameEndpoint(*received, *expected))
        return refused(OAuthRedirectRefusal::notRedirectURI);

    const auto items = received->queryItems().value_or(std::vector<Foundation::URLQueryItem>{});
    const auto state = firstValue(items, "state");
    if (!state)
        return refused(OAuthRedirectRefusal::stateMissing);
    // Checked before "error" and "code" are looked at, so a redirect with a foreign state can
    // neither end the attempt nor deliver a code.
    if (*state != pending_->state())
        return refused(OAuthRedirectRefusal::stateMismatch);

    if (const auto error = firstValue(items, "error")) {
        auto redirect = refused(OAuthRedirectRefusal::authorizationError);
        redirect.error = *error;
        redirect.errorDescription = firstValue(items, "error_description").value_or("");
        // The server has answered this attempt, so a repeat of the redirect is refused as
        // noPendingAttempt.
        pending_.reset();
        return redirect;
    }
    const auto code = firstValue(items, "code", true);
    if (!code)
        return refused(OAuthRedirectRefusal::codeMissing);

    Redirect redirect;
    redirect.code = code;
    // Must be copied before the reset below destroys the attempt that owns it.
    redirect.codeVerifier = pending_->codeVerifier();
    // The attempt is used up: its code is good for one exchange. A new attempt may start
    // meanwhile, but no redirect is taken until this run ends.
    pending_.reset();
    running_ = true;
    return redirect;
}

// Leaves pending_ alone, so an attempt begun during the run can still be answered. Calling it with
// no run active changes nothing.
void OAuthAuthorizationSession::finishRun() {
    Foundation::MutexLock lock(mutex_);
    running_ = false;
}

// A snapshot: another thread may change the state right after the lock is released, so
// takeRedirect makes its own checks.
bool OAuthAuthorizationSession::isAttemptPending() const {
    Foundation::MutexLock lock(mutex_);
    return pending_.has_value();
}

bool OAuthAuthorizationSession::isRunning() const {
    Foundation::MutexLock lock(mutex_);
    return running_;
}

} // namespace VantraCore

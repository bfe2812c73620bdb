#pragma once
// One sign-in attempt at the EHR's authorisation page: a fresh `state` that ties the redirect to
// this attempt, and a PKCE code verifier whose S256 challenge goes on the authorise URL, so a
// code intercepted on its way back cannot be exchanged by anyone else.

#include <string>
#include <string_view>

namespace VantraCore {

class OAuthAuthorizationAttempt {
public:
    // A new attempt: state and verifier each from 32 random bytes, base64url (43 characters).
    static OAuthAuthorizationAttempt make();
    // An attempt with given values (replayed attempts in tests).
    OAuthAuthorizationAttempt(std::string state, std::string codeVerifier);

    const std::string& state() const { return state_; }
    const std::string& codeVerifier() const { return codeVerifier_; }
    // base64url(SHA-256(verifier)), the "S256" method.
    const std::string& codeChallenge() const { return codeChallenge_; }

    // The EHR's authorisation page for this attempt: the configured query (each value
    // percent-encoded once) followed by state, code_challenge and code_challenge_method=S256.
    // The text is a finished URL; it must not be encoded again.
    std::string authorizationURL() const;

    static std::string s256Challenge(std::string_view codeVerifier);

private:
    std::string state_;
    std::string codeVerifier_;
    std::string codeChallenge_;
};

} // namespace VantraCore

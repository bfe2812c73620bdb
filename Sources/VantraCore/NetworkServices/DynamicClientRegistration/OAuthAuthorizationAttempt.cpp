/*
 * Makes the random values of a sign-in attempt, derives the challenge from the verifier and
 * assembles the authorisation URL. The URL carries the state and the challenge but not the
 * verifier, which is handed over later with the code.
 */
#include "VantraCore/NetworkServices/DynamicClientRegistration/OAuthAuthorizationAttempt.h"

#include "Foundation/Data.h"
#include "Foundation/FatalError.h"
#include "Foundation/PercentEncoding.h"
#include "VantraCore/Main/Constants/VTEpicAuthComponent.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EpicEndpoint.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

namespace VantraCore {

namespace {
std::string randomBase64URL() {
    // 32 bytes are 256 bits; at 6 bits a character that gives 43 characters without padding.
    std::vector<std::uint8_t> bytes(32);
    // Without a working random source no attempt can be secure: stop rather than sign in weakly.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        Foundation::fatalError("The random source failed while starting a sign-in.");
    return Foundation::Data(std::move(bytes)).base64URLEncodedString();
}
} // namespace

OAuthAuthorizationAttempt OAuthAuthorizationAttempt::make() {
    // Two separate draws: the state is visible in the URL, so the verifier must not be derivable
    // from it.
    return OAuthAuthorizationAttempt(randomBase64URL(), randomBase64URL());
}

// The challenge is computed from the member, since the parameter has been moved from. This needs
// codeVerifier_ to stay declared before codeChallenge_.
OAuthAuthorizationAttempt::OAuthAuthorizationAttempt(std::string state, std::string codeVerifier)
    : state_(std::move(state)), codeVerifier_(std::move(codeVerifier)),
      codeChallenge_(s256Challenge(codeVerifier_)) {}

std::string OAuthAuthorizationAttempt::s256Challenge(std::string_view codeVerifier) {
    std::vector<std::uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(codeVerifier.data(), codeVerifier.size(), digest.data(), &size, EVP_sha256(), nullptr) !=
        1)
        Foundation::fatalError("SHA-256 failed while starting a sign-in.");
    // The buffer has room for the largest digest; cut it to the 32 bytes SHA-256 wrote, or the
    // padding zeros would be encoded too.
    digest.resize(size);
    return Foundation::Data(std::move(digest)).base64URLEncodedString();
}

std::string OAuthAuthorizationAttempt::authorizationURL() const {
    std::string url = epicBaseURL(currentEnvironment()) + rawValue(EpicEndpoint::auth);
    // Each pair ends in "&", so "state=" can follow directly, even when there are no components.
    for (auto component : allCases<VTEpicAuthComponent>())
        url += key(component) + "=" + Foundation::percentEncodedComponent(value(component)) + "&";
    // State and challenge are base64url: nothing in them needs encoding.
    return url + "state=" + state_ + "&code_challenge=" + codeChallenge_ + "&code_challenge_method=S256";
}

} // namespace VantraCore

#pragma once
// Turns a one-time authorisation code into a lasting identity of this installation at the EHR:
// a new RSA pair, the code exchange, the registration of the public key as a dynamic client and
// the JWT-bearer grant whose token the keychain keeps. One run at a time per manager.

#include "Foundation/Concurrency/Mutex.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/AccessTokenModel.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/DynamicClientModel.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerModel.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace VantraCore {

class ExchangeAuthToTokenServiceProtocol;
class RegistrationServiceProtocol;
class JWTBearerServiceProtocol;
class JWTManager;
class VTKeychainWrapper;

// The flow's own failures (the services' errors pass through unchanged; the missing-modulus
// and missing-assertion cases are Foundation::URLError badServerResponse and
// userAuthenticationRequired).
class DynamicClientRegistrationError : public std::runtime_error {
public:
    enum class Kind { keyGenerationFailed, registrationInProgress, keychainWriteFailed };
    explicit DynamicClientRegistrationError(Kind kind);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class DynamicClientRegistrationManager {
public:
    DynamicClientRegistrationManager(
        std::shared_ptr<ExchangeAuthToTokenServiceProtocol> exchangeAuthToTokenService,
        std::shared_ptr<RegistrationServiceProtocol> registrationService,
        std::shared_ptr<JWTBearerServiceProtocol> jwtBearerService, JWTManager& jwtManager,
        std::shared_ptr<VTKeychainWrapper> keychainManager);

    // Blocking (a worker thread). Normal return: the keychain holds the client id, the private
    // key's bytes, the access token, its expiry and the patient id. A second call while one
    // runs throws registrationInProgress. `codeVerifier` is the PKCE verifier of the attempt
    // that received the code (OAuthAuthorizationSession::takeRedirect).
    void implementDCRFlow(const std::string& authCode, const std::string& codeVerifier);

    std::optional<AccessTokenModel> accessTokenModel() const;
    std::optional<DynamicClientModel> dynamicClientModel() const;
    std::optional<JWTBearerModel> jwtBearerModel() const;

private:
    void runFlow(const std::string& authCode, const std::string& codeVerifier);
    void discardNewKeys();

    mutable Foundation::Mutex modelsMutex_;
    Foundation::Mutex runMutex_; // held while a flow runs; guards no member
    std::optional<AccessTokenModel> accessTokenModel_ VT_GUARDED_BY(modelsMutex_);
    std::optional<DynamicClientModel> dynamicClientModel_ VT_GUARDED_BY(modelsMutex_);
    std::optional<JWTBearerModel> jwtBearerModel_ VT_GUARDED_BY(modelsMutex_);
    JWTManager& jwtManager_;
    const std::shared_ptr<ExchangeAuthToTokenServiceProtocol> exchangeAuthToTokenService_;
    const std::shared_ptr<RegistrationServiceProtocol> registrationService_;
    const std::shared_ptr<JWTBearerServiceProtocol> jwtBearerService_;
    const std::shared_ptr<VTKeychainWrapper> keychainManager_;
};

} // namespace VantraCore

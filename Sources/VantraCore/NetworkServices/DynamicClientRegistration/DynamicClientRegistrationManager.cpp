/*
 * Runs the sign-in as one blocking chain in which each step feeds the next: key pair, code
 * exchange, registration with the public modulus, signed assertion, bearer token. A failing step
 * throws and ends the chain, so later steps can rely on earlier results. Each answer is also
 * copied into a member under modelsMutex_, which lets other threads read progress while the run
 * goes on. A separate mutex admits one run at a time.
 */
#include "VantraCore/NetworkServices/DynamicClientRegistration/DynamicClientRegistrationManager.h"

#include "Foundation/URLError.h"
#include "VantraCore/Manager/JWTManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/ExchangeAuthToTokenService.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerService.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/RegistrationService.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

namespace VantraCore {

namespace {
// The switch has no default label, so a compiler that warns about unhandled enumerators points
// here when a Kind is added.
const char* describe(DynamicClientRegistrationError::Kind kind) {
    switch (kind) {
    case DynamicClientRegistrationError::Kind::keyGenerationFailed:
        return "The app's signing key could not be made.";
    case DynamicClientRegistrationError::Kind::registrationInProgress:
        return "A sign-in is already in progress.";
    case DynamicClientRegistrationError::Kind::keychainWriteFailed:
        return "The sign-in could not be saved on this device.";
    }
    // Reached just for a value outside the enumerators; it keeps the runtime_error base from being
    // given a null pointer.
    return "";
}
} // namespace

DynamicClientRegistrationError::DynamicClientRegistrationError(Kind kind)
    : std::runtime_error(describe(kind)), kind_(kind) {}

DynamicClientRegistrationManager::DynamicClientRegistrationManager(
    std::shared_ptr<ExchangeAuthToTokenServiceProtocol> exchangeAuthToTokenService,
    std::shared_ptr<RegistrationServiceProtocol> registrationService,
    std::shared_ptr<JWTBearerServiceProtocol> jwtBearerService, JWTManager& jwtManager,
    std::shared_ptr<VTKeychainWrapper> keychainManager)
    : jwtManager_(jwtManager), exchangeAuthToTokenService_(std::move(exchangeAuthToTokenService)),
      registrationService_(std::move(registrationService)), jwtBearerService_(std::move(jwtBearerService)),
      keychainManager_(std::move(keychainManager)) {}

void DynamicClientRegistrationManager::implementDCRFlow(const std::string& authCode,
                                                        const std::string& codeVerifier) {
    // Trying the lock makes a second caller fail at once instead of waiting and then starting a
    // run of its own. The lock is released on return and on a throw alike.
    std::unique_lock<Foundation::Mutex> run(runMutex_, std::try_to_lock);
    if (!run.owns_lock())
        throw DynamicClientRegistrationError(DynamicClientRegistrationError::Kind::registrationInProgress);
    runFlow(authCode, codeVerifier);
}

// The pair comes first because both the registration (modulus) and the assertion (signature)
// depend on it.
void DynamicClientRegistrationManager::runFlow(const std::string& authCode, const std::string& codeVerifier) {
    if (!jwtManager_.generateNewKeyPair())
        throw DynamicClientRegistrationError(DynamicClientRegistrationError::Kind::keyGenerationFailed);

    auto accessToken = exchangeAuthToTokenService_->exchangeAuthForAccessToken(authCode, codeVerifier);
    {
        // Held for the assignment alone, so readers do not wait for the network. The flow goes on
        // with its local copy and needs no lock to read it.
        Foundation::MutexLock lock(modelsMutex_);
        accessTokenModel_ = accessToken;
    }

    std::string modulus;
    try {
        // An exception leaves the modulus empty, so a failed conversion and an empty result end in
        // the same refusal below.
        modulus = jwtManager_.convertPublicPemKeyToEncodedKey();
    } catch (const std::exception&) {
    }
    // A client registered without a key could never sign in: refuse it, and keep no key of it.
    if (modulus.empty()) {
        discardNewKeys();
        throw Foundation::URLError(Foundation::URLError::Code::badServerResponse);
    }

    // The first token is used up to here: its type and text authorise this request, while the
    // client id sent is the configured one, not the new one.
    auto client = registrationService_->registerForDynamicClient(
        epicClientId(currentEnvironment()), modulus, accessToken.tokenType, accessToken.accessToken);
    {
        Foundation::MutexLock lock(modelsMutex_);
        dynamicClientModel_ = client;
    }
    // The assertion and the bearer request below both need this id, so an empty one stops the run
    // before anything is stored under it.
    if (client.clientID.empty())
        throw Foundation::URLError(Foundation::URLError::Code::userAuthenticationRequired);
    // Stored before the assertion is made, so the id is already in the keychain if a later step
    // fails.
    if (!keychainManager_->setDynamicClientID(client.clientID))
        throw DynamicClientRegistrationError(DynamicClientRegistrationError::Kind::keychainWriteFailed);

    const auto assertion = jwtManager_.generateJSONWebToken(client.clientID);
    if (!assertion)
        throw Foundation::URLError(Foundation::URLError::Code::userAuthenticationRequired);

    auto bearer = jwtBearerService_->getAccessToken(*assertion, client.clientID);
    {
        Foundation::MutexLock lock(modelsMutex_);
        jwtBearerModel_ = bearer;
    }
    // The run counts as successful after this write; by then jwtBearerModel_ is set, even if the
    // write fails.
    if (!keychainManager_->storeDataInKeychain(bearer))
        throw DynamicClientRegistrationError(DynamicClientRegistrationError::Kind::keychainWriteFailed);
}

// Covers both places that hold the key: the key items and the private key data kept through the
// keychain wrapper.
void DynamicClientRegistrationManager::discardNewKeys() {
    JWTManager::deleteKeyItems();
    keychainManager_->setPrivateKeyData(std::nullopt);
}

// Returns a copy, so a later run cannot change what the caller holds. Empty until a run gets this
// far; a new run does not clear it first, so the earlier answer stays until it is replaced.
std::optional<AccessTokenModel> DynamicClientRegistrationManager::accessTokenModel() const {
    Foundation::MutexLock lock(modelsMutex_);
    return accessTokenModel_;
}
std::optional<DynamicClientModel> DynamicClientRegistrationManager::dynamicClientModel() const {
    Foundation::MutexLock lock(modelsMutex_);
    return dynamicClientModel_;
}
std::optional<JWTBearerModel> DynamicClientRegistrationManager::jwtBearerModel() const {
    Foundation::MutexLock lock(modelsMutex_);
    return jwtBearerModel_;
}

} // namespace VantraCore

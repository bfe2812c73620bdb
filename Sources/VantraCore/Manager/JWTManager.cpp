/*
 * Makes the RSA pair, exposes its modulus and signs client assertions. Making a pair fills two
 * places: the members, from which the modulus is exported, and the keychain wrapper, from which
 * signing reads the private key. Exporting therefore needs a pair made by this object, while
 * signing needs only the stored bytes. The mutex guards just the two key members and is held only
 * to copy or swap them.
 */
#include "VantraCore/Manager/JWTManager.h"

#include "Foundation/Date.h"
#include "Foundation/UUID.h"
#include "JOSE/JWK.h"
#include "JOSE/JWT.h"
#include "JOSE/JWTSigner.h"
#include "Security/SecItem.h"
#include "VantraCore/Manager/RSAKeyError.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/NetworkServices/Helpers/EpicEndpoint.h"

#include <nlohmann/json.hpp>

namespace VantraCore {

JWTManager& JWTManager::shared() {
    static JWTManager manager;
    return manager;
}

namespace {
// The delete results are ignored, so a tag with no item under it is no error.
void deleteKeyItems(const std::string& publicTag, const std::string& privateTag) {
    for (const auto& tag : {publicTag, privateTag})
        Security::SecItemDelete(
            {{Security::kSecClass, Security::kSecClassKey}, {Security::kSecAttrApplicationTag, tag}});
}
} // namespace

void JWTManager::deleteKeyItems() {
    // The namespace is spelled out because the plain name would find this member, which takes no
    // arguments.
    VantraCore::deleteKeyItems(defaultPublicTag, defaultPrivateTag);
}

bool JWTManager::generateNewKeyPair(const std::string& publicTag, const std::string& privateTag,
                                    int keySize) {
    // The new items are permanent and go under the same tags, so earlier ones are removed first.
    // They stay gone even if generation fails.
    VantraCore::deleteKeyItems(publicTag, privateTag);
    const Security::CFDictionary parameters{
        {Security::kSecAttrKeyType, Security::kSecAttrKeyTypeRSA},
        {Security::kSecAttrKeySizeInBits, keySize},
        {Security::kSecPrivateKeyAttrs,
         Security::CFDictionary{{Security::kSecAttrIsPermanent, true},
                                {Security::kSecAttrApplicationTag, privateTag}}},
        {Security::kSecPublicKeyAttrs, Security::CFDictionary{{Security::kSecAttrIsPermanent, true},
                                                              {Security::kSecAttrApplicationTag, publicTag}}},
    };
    // Locals receive the keys, so the members change only after generation and storing have both
    // succeeded.
    Security::SecKeyRef publicKey, privateKey;
    if (Security::SecKeyGeneratePair(parameters, &publicKey, &privateKey) != Security::errSecSuccess ||
        !publicKey || !privateKey)
        return false;
    auto bytes = Security::SecKeyCopyExternalRepresentation(privateKey, nullptr);
    // Without the stored bytes the pair could not sign, so a failure here also removes the
    // permanent items just made.
    if (!bytes || bytes->isEmpty() || !VTKeychainWrapper::current()->setPrivateKeyData(*bytes)) {
        VantraCore::deleteKeyItems(publicTag, privateTag);
        return false;
    }
    // Locked only for the swap, so readers do not wait while a key is generated.
    Foundation::MutexLock lock(mutex_);
    publicKey_ = std::move(publicKey);
    privatekey_ = std::move(privateKey);
    return true;
}

std::string JWTManager::convertPublicPemKeyToEncodedKey() const {
    Security::SecKeyRef key;
    {
        // Copying the reference under the lock lets the slower export run without it.
        Foundation::MutexLock lock(mutex_);
        key = publicKey_;
    }
    if (!key)
        return "";
    std::string text;
    try {
        auto jwk = JOSE::JWK::rsaPublicKey(key);
        jwk.alg = algorithm_;
        text = jwk.jsonString();
    } catch (const std::exception&) {
        throw RSAKeyError::emptyKey();
    }
    // With exceptions switched off, bad text gives a discarded value, which is reported as an
    // invalid key and not as a JSON error.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw RSAKeyError::invalidKey();
    const auto n = json.find("n");
    if (n == json.end() || !n->is_string())
        throw RSAKeyError::invalidKey();
    return n->get<std::string>();
}

std::optional<std::string> JWTManager::generateJSONWebToken(const std::string& dynamicClientID) const {
    const auto keyData = VTKeychainWrapper::current()->privateKeyData();
    if (!keyData)
        return std::nullopt;
    const auto signer = JOSE::JWTSigner::rs384(*keyData);
    if (!signer)
        return std::nullopt;
    JOSE::JWT jwt;
    // The client speaks for itself, so it is both issuer and subject.
    jwt.claims["iss"] = dynamicClientID;
    jwt.claims["sub"] = dynamicClientID;
    jwt.claims["aud"] = url(EpicEndpoint::token);
    // A fresh id for each call keeps two assertions made at the same moment distinct.
    jwt.claims["jti"] = Foundation::UUID().uuidString();
    // In seconds since 1970: a call at 1000 gives 1300.
    jwt.claims["exp"] = Foundation::Date::now().timeIntervalSince1970() + 300;
    try {
        return jwt.sign(*signer);
    } catch (const std::exception&) {
        // A signing failure looks the same to the caller as a missing or unusable key.
        return std::nullopt;
    }
}

} // namespace VantraCore

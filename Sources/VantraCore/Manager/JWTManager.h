#pragma once
// The app's RSA identity at the EHR: a 2048-bit key pair kept under the app's two key tags, the
// public modulus registered as the JWK "n", and RS384 client assertions signed with the private
// key's PKCS#1 bytes kept in the keychain (so signing keeps working after a restart).

#include "Foundation/Concurrency/Mutex.h"
#include "Security/SecKey.h"

#include <memory>
#include <optional>
#include <string>

namespace VantraCore {

class JWTManager {
public:
    static constexpr const char* defaultPublicTag = "com.org.sampleOAuth.publickey";
    static constexpr const char* defaultPrivateTag = "com.org.sampleOAuth.privatekey";

    static JWTManager& shared();

    // Deletes the key items under the two default tags (earlier pairs, or at sign-out).
    static void deleteKeyItems();

    // Deletes earlier pairs under the tags, makes a new permanent pair and stores the private
    // key's PKCS#1 DER bytes in the keychain. False when generation or the store failed, in
    // which case nothing of the new pair is kept.
    bool generateNewKeyPair(const std::string& publicTag = defaultPublicTag,
                            const std::string& privateTag = defaultPrivateTag, int keySize = 2048);
    // The base64url modulus of the last pair made in this process; "" before any. Throws
    // RSAKeyError.
    std::string convertPublicPemKeyToEncodedKey() const;
    // The compact RS384 assertion {iss, sub, aud, jti, exp = now + 300 s} for the client id,
    // signed with the stored private key; nothing without a usable key.
    std::optional<std::string> generateJSONWebToken(const std::string& dynamicClientID) const;

private:
    JWTManager() = default;

    mutable Foundation::Mutex mutex_;
    Security::SecKeyRef publicKey_ VT_GUARDED_BY(mutex_);
    Security::SecKeyRef privatekey_ VT_GUARDED_BY(mutex_);
    const std::string algorithm_ = "RS384";
};

} // namespace VantraCore

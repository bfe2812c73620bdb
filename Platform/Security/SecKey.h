#pragma once
// RSA keys with the platform's key calls: random pairs (optionally kept in the keychain under an
// application tag), the public half, PKCS#1 DER export and import, RS384 signatures. Errors come
// back as CFError objects through the `error` out-parameter, which may be null.

#include "Foundation/Data.h"
#include "Security/CFDictionary.h"
#include "Security/CFError.h"

#include <optional>
#include <string_view>

struct evp_pkey_st;

namespace Security {

// A key object. Immutable once made, so it may be shared across threads.
class SecKey {
public:
    ~SecKey();
    SecKey(const SecKey&) = delete;
    SecKey& operator=(const SecKey&) = delete;

    bool isPrivate() const { return isPrivate_; }
    int keySizeInBits() const;

private:
    friend struct SecKeyAccess;
    SecKey(evp_pkey_st* key, bool isPrivate) : key_(key), isPrivate_(isPrivate) {}
    evp_pkey_st* key_;
    bool isPrivate_;
};

using SecKeyAlgorithm = std::string_view;
// RSASSA-PKCS1-v1_5 over the SHA-384 digest of the message (JWT "RS384").
inline constexpr SecKeyAlgorithm kSecKeyAlgorithmRSASignatureMessagePKCS1v15SHA384 =
    "rsaSignatureMessagePKCS1v15SHA384";

// kSecAttrKeyType (RSA) and kSecAttrKeySizeInBits (2048, 3072 or 4096) are required. A key is
// stored in the keychain when kSecAttrIsPermanent is true at the top level or in
// kSecPrivateKeyAttrs / kSecPublicKeyAttrs, with kSecAttrApplicationTag from the same place.
// Gives the private key; each call makes a new pair, even under a tag already in use.
SecKeyRef SecKeyCreateRandomKey(const CFDictionary& parameters, CFErrorRef* error);
// The same as a pair; the status is the CFError's code.
OSStatus SecKeyGeneratePair(const CFDictionary& parameters, SecKeyRef* publicKey, SecKeyRef* privateKey);

// The public half of a private key (or the key itself when it is public); null for a null key.
SecKeyRef SecKeyCopyPublicKey(const SecKeyRef& key);

// PKCS#1 DER: RSAPrivateKey for a private key, RSAPublicKey for a public key.
std::optional<Foundation::Data> SecKeyCopyExternalRepresentation(const SecKeyRef& key, CFErrorRef* error);

// Reads PKCS#1 DER bytes. `attributes` must give kSecAttrKeyType (RSA) and kSecAttrKeyClass;
// kSecAttrKeySizeInBits, when given, must match.
SecKeyRef SecKeyCreateWithData(const Foundation::Data& keyData, const CFDictionary& attributes,
                               CFErrorRef* error);

// Signs with a private key; errSecParam for a public key or an algorithm the key does not offer.
std::optional<Foundation::Data> SecKeyCreateSignature(const SecKeyRef& key, SecKeyAlgorithm algorithm,
                                                      const Foundation::Data& dataToSign, CFErrorRef* error);
// True when `signature` is valid for `signedData` under the (public or private) key; otherwise
// false with errSecVerifyFailed, or errSecParam for an unusable key or algorithm.
bool SecKeyVerifySignature(const SecKeyRef& key, SecKeyAlgorithm algorithm,
                           const Foundation::Data& signedData, const Foundation::Data& signature,
                           CFErrorRef* error);

} // namespace Security

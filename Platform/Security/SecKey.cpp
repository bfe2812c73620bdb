/*
 * Creates, imports, exports and uses RSA keys on top of OpenSSL, with each EVP_PKEY owned by a
 * SecKey. Both generation calls run through generate, which checks the parameters, makes the pair,
 * stores the halves marked permanent and only then hands out references. Import and export go
 * through DER, and the public half of a private key is derived the same way. Signing and verifying
 * share unusableKey and initDigest, so both sides agree on digest and padding.
 */
#include "Security/SecKey.h"

#include "Security/KeyItem.h"
#include "Security/KeychainStore.h"
#include "Security/SecItem.h"

#include <climits>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace Security {

// Lets the free functions here build a SecKey and reach its EVP_PKEY. make passes ownership to the
// new SecKey, whose destructor frees the key; key() only lends the pointer, which stays valid
// while the SecKey lives.
struct SecKeyAccess {
    static SecKeyRef make(EVP_PKEY* key, bool isPrivate) { return SecKeyRef(new SecKey(key, isPrivate)); }
    static EVP_PKEY* key(const SecKey& key) { return key.key_; }
};

namespace {

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

// Returns nullptr so that a function yielding a SecKeyRef can return the call directly. Others
// write "fail(...), std::nullopt" or "fail(...), false": the comma drops the nullptr and returns
// the second value.
std::nullptr_t fail(CFErrorRef* error, OSStatus code, std::string description) {
    ERR_clear_error(); // OpenSSL's queue would otherwise leak into unrelated later calls
    if (error)
        *error = std::make_shared<const CFError>(code, std::move(description));
    return nullptr;
}

// Takes the pointer from a dictionary lookup, so a missing entry simply counts as not RSA.
bool isRSA(const CFTypeRef* type) {
    return type && type->string() && *type->string() == kSecAttrKeyTypeRSA;
}

// A bit count given as a number or as decimal text (both forms are accepted by the platform).
std::optional<std::int64_t> bitCount(const CFTypeRef* value) {
    if (!value)
        return std::nullopt;
    if (auto* number = value->number())
        return *number;
    if (auto* text = value->string()) {
        // Six digits at most keeps stoll from overflowing. Signs and spaces are refused, so "2048"
        // parses but "+2048" does not.
        if (text->empty() || text->size() > 6 || text->find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoll(*text);
    }
    return std::nullopt;
}

// Says whether one half of a new pair goes into the keychain and under which tag.
struct Storage {
    bool permanent = false;
    std::optional<std::string> tag;
};

// Reads a top-level or a nested dictionary into storage, changing only the fields it finds. An
// unknown name fails the call, so a request that cannot be honoured is not silently dropped.
bool readStorage(const CFDictionary& attributes, Storage& storage) {
    for (const auto& [name, value] : attributes) {
        if (name == kSecAttrIsPermanent) {
            if (auto* flag = value.boolean())
                storage.permanent = *flag;
            else if (auto* number = value.number())
                storage.permanent = *number != 0;
            else
                return false;
        } else if (name == kSecAttrApplicationTag) {
            if (auto* text = value.string())
                storage.tag = *text;
            else if (auto* data = value.data())
                storage.tag = data->toString();
            else
                return false;
        } else if (name != kSecAttrKeyType && name != kSecAttrKeySizeInBits && name != kSecPrivateKeyAttrs &&
                   name != kSecPublicKeyAttrs) {
            // The names excluded by this test are allowed but not interpreted here; generate looks
            // them up itself in the top-level dictionary.
            return false;
        }
    }
    return true;
}

// A missing nested dictionary is fine and leaves the inherited settings alone; an entry that is
// not a dictionary is an error.
bool readNestedStorage(const CFDictionary& parameters, const char* name, Storage& storage) {
    auto* nested = parameters.find(name);
    if (!nested)
        return true;
    return nested->dictionary() && readStorage(*nested->dictionary(), storage);
}

// Sets the two references only on full success, after any storing, so a caller can treat a null
// private key as failure. Parameters are checked first, since key generation is slow.
OSStatus generate(const CFDictionary& parameters, SecKeyRef& publicKey, SecKeyRef& privateKey,
                  CFErrorRef* error) {
    if (!isRSA(parameters.find(kSecAttrKeyType))) {
        fail(error, errSecParam, "kSecAttrKeyType must be kSecAttrKeyTypeRSA");
        return errSecParam;
    }
    auto bits = bitCount(parameters.find(kSecAttrKeySizeInBits));
    if (!bits || (*bits != 2048 && *bits != 3072 && *bits != 4096)) {
        fail(error, errSecParam, "kSecAttrKeySizeInBits must be 2048, 3072 or 4096 for an RSA key");
        return errSecParam;
    }
    Storage shared;
    if (!readStorage(parameters, shared)) {
        fail(error, errSecParam, "unsupported or malformed key generation parameter");
        return errSecParam;
    }
    // Both halves start from the top-level settings and the nested dictionaries override them.
    // With isPermanent true at the top and false under kSecPublicKeyAttrs, only the private key is
    // stored.
    Storage privateStorage = shared, publicStorage = shared;
    if (!readNestedStorage(parameters, kSecPrivateKeyAttrs, privateStorage) ||
        !readNestedStorage(parameters, kSecPublicKeyAttrs, publicStorage)) {
        fail(error, errSecParam,
             "kSecPrivateKeyAttrs / kSecPublicKeyAttrs must be dictionaries of key attributes");
        return errSecParam;
    }

    // The size travels through a variable argument list and OpenSSL reads it as size_t, so the
    // cast must stay.
    EVP_PKEY* generated = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(*bits));
    if (!generated) {
        fail(error, errSecAllocate, "RSA key generation failed");
        return errSecAllocate;
    }
    // privateRef owns the generated key from here on, so the early returns below do not leak it.
    auto privateRef = SecKeyAccess::make(generated, true);
    auto publicRef = SecKeyCopyPublicKey(privateRef);
    if (!publicRef) {
        fail(error, errSecAllocate, "the public key could not be derived");
        return errSecAllocate;
    }

    std::vector<KeychainStore::Item> items;
    // Each half is paired with its own settings; a half that is not permanent is still returned to
    // the caller but gets no item.
    for (auto [key, storage] : {std::pair{privateRef, privateStorage}, std::pair{publicRef, publicStorage}}) {
        if (!storage.permanent)
            continue;
        KeychainStore::Item item;
        if (OSStatus status = KeyItem::makeItem(key, storage.tag, item); status != errSecSuccess) {
            fail(error, status, "the key could not be encoded for the keychain");
            return status;
        }
        items.push_back(std::move(item));
    }
    // Both halves go into one add call, so there is a single outcome to check. On failure the new
    // pair is dropped and the caller gets no reference to a key that was not stored.
    if (!items.empty()) {
        if (OSStatus status = KeychainStore::shared().add(items); status != errSecSuccess) {
            fail(error, status, "the key could not be stored: " + SecCopyErrorMessageString(status));
            return status;
        }
    }
    publicKey = std::move(publicRef);
    privateKey = std::move(privateRef);
    return errSecSuccess;
}

// Encodes the key as DER. With a null output pointer OpenSSL allocates the buffer itself, which is
// why it has to be released here.
std::optional<Foundation::Data> encode(EVP_PKEY* key, bool isPrivate) {
    unsigned char* bytes = nullptr;
    int length = isPrivate ? i2d_PrivateKey(key, &bytes) : i2d_PublicKey(key, &bytes);
    if (length <= 0)
        return std::nullopt;
    Foundation::Data data(bytes, static_cast<std::size_t>(length));
    // Clears the buffer before freeing it, because it may hold a private key.
    OPENSSL_clear_free(bytes, static_cast<std::size_t>(length));
    return data;
}

// Checks what every signature call needs; null when the key can be used with `algorithm`.
const char* unusableKey(const SecKeyRef& key, SecKeyAlgorithm algorithm) {
    if (!key)
        return "no key was given";
    // The only algorithm offered; initDigest hard-codes the matching digest and padding, so
    // another one needs changes in both places.
    if (algorithm != kSecKeyAlgorithmRSASignatureMessagePKCS1v15SHA384)
        return "algorithm not supported by the key";
    if (!EVP_PKEY_is_a(SecKeyAccess::key(*key), "RSA"))
        return "algorithm not supported by the key";
    return nullptr;
}

// Sets up SHA-384 with PKCS#1 v1.5 padding. OpenSSL hashes the message itself, so callers pass the
// whole message and not a digest. keyContext belongs to the digest context and must not be freed
// separately.
bool initDigest(EVP_MD_CTX* context, EVP_PKEY* key, bool forSigning) {
    EVP_PKEY_CTX* keyContext = nullptr;
    int ok = forSigning
                 ? EVP_DigestSignInit_ex(context, &keyContext, "SHA384", nullptr, nullptr, key, nullptr)
                 : EVP_DigestVerifyInit_ex(context, &keyContext, "SHA384", nullptr, nullptr, key, nullptr);
    return ok == 1 && EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) == 1;
}

} // namespace

// Releases the reference taken over in SecKeyAccess::make.
SecKey::~SecKey() {
    EVP_PKEY_free(key_);
}

int SecKey::keySizeInBits() const {
    return EVP_PKEY_get_bits(key_);
}

SecKeyRef SecKeyCreateRandomKey(const CFDictionary& parameters, CFErrorRef* error) {
    SecKeyRef publicKey, privateKey;
    // The status can be ignored because privateKey stays null on failure and error carries the
    // reason. The public reference is dropped here, though its item stays in the keychain if it
    // was marked permanent.
    generate(parameters, publicKey, privateKey, error);
    return privateKey;
}

// Either output pointer may be null when the caller does not want that half. On failure neither
// output is touched, and only the status is reported.
OSStatus SecKeyGeneratePair(const CFDictionary& parameters, SecKeyRef* publicKey, SecKeyRef* privateKey) {
    SecKeyRef publicRef, privateRef;
    OSStatus status = generate(parameters, publicRef, privateRef, nullptr);
    if (status != errSecSuccess)
        return status;
    if (publicKey)
        *publicKey = std::move(publicRef);
    if (privateKey)
        *privateKey = std::move(privateRef);
    return errSecSuccess;
}

SecKeyRef SecKeyCopyPublicKey(const SecKeyRef& key) {
    // A public key is returned as the same reference, and null stays null.
    if (!key || !key->isPrivate())
        return key;
    // Through the public DER, so the new key holds no private part at all.
    auto der = encode(SecKeyAccess::key(*key), false);
    // d2i_PublicKey advances the pointer it is given, so it works on a separate cursor.
    const unsigned char* cursor = der ? der->data() : nullptr;
    EVP_PKEY* publicKey =
        der ? d2i_PublicKey(EVP_PKEY_RSA, nullptr, &cursor, static_cast<long>(der->count())) : nullptr;
    if (!publicKey)
        return fail(nullptr, errSecParam, "the public key could not be derived");
    return SecKeyAccess::make(publicKey, false);
}

std::optional<Foundation::Data> SecKeyCopyExternalRepresentation(const SecKeyRef& key, CFErrorRef* error) {
    if (!key)
        return fail(error, errSecParam, "no key was given"), std::nullopt;
    // The form follows the key: a private key exports its private part as well, so the result must
    // be handled as a secret.
    auto der = encode(SecKeyAccess::key(*key), key->isPrivate());
    if (!der)
        return fail(error, errSecParam, "the key cannot be exported"), std::nullopt;
    return der;
}

// Builds a key from DER after checking the attributes. Type and class are required, since the
// class decides which parser runs; the size is optional and serves only as a cross-check.
SecKeyRef SecKeyCreateWithData(const Foundation::Data& keyData, const CFDictionary& attributes,
                               CFErrorRef* error) {
    for (const auto& [name, value] : attributes)
        if (name != kSecAttrKeyType && name != kSecAttrKeyClass && name != kSecAttrKeySizeInBits)
            return fail(error, errSecParam, "unsupported key attribute " + name);
    if (!isRSA(attributes.find(kSecAttrKeyType)))
        return fail(error, errSecParam, "kSecAttrKeyType must be kSecAttrKeyTypeRSA");
    auto* keyClass = attributes.find(kSecAttrKeyClass);
    auto* className = keyClass ? keyClass->string() : nullptr;
    if (!className || (*className != kSecAttrKeyClassPrivate && *className != kSecAttrKeyClassPublic))
        return fail(error, errSecParam,
                    "kSecAttrKeyClass must be kSecAttrKeyClassPrivate or kSecAttrKeyClassPublic");
    bool isPrivate = *className == kSecAttrKeyClassPrivate;
    if (keyData.isEmpty())
        return fail(error, errSecParam, "the key data is empty");
    // Bounds the count before the cast below, since long has only 32 bits on some platforms.
    if (keyData.count() > static_cast<std::size_t>(INT_MAX))
        return fail(error, errSecParam, "the key data is too long");

    const unsigned char* cursor = keyData.data();
    long length = static_cast<long>(keyData.count());
    EVP_PKEY* key = isPrivate ? d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &cursor, length)
                              : d2i_PublicKey(EVP_PKEY_RSA, nullptr, &cursor, length);
    auto ref = key ? SecKeyAccess::make(key, isPrivate) : nullptr;
    // The parser moves cursor past what it consumed, so it must end exactly at the end of the
    // data. A 270-byte public key followed by one stray byte stops at 270 of 271 and is refused.
    // ref already owns the key, so this return frees it.
    if (!ref || cursor != keyData.data() + keyData.count())
        return fail(error, errSecParam,
                    isPrivate ? "the data is not a PKCS#1 RSAPrivateKey"
                              : "the data is not a PKCS#1 RSAPublicKey");
    auto bits = attributes.find(kSecAttrKeySizeInBits);
    // A malformed size makes bitCount return null, which differs from any number, so it is refused
    // like a wrong one.
    if (bits && bitCount(bits) != ref->keySizeInBits())
        return fail(error, errSecParam, "kSecAttrKeySizeInBits does not match the key");
    return ref;
}

// Signs in two passes: the first asks OpenSSL for the buffer size, the second writes the
// signature. A 2048-bit key needs 256 bytes.
std::optional<Foundation::Data> SecKeyCreateSignature(const SecKeyRef& key, SecKeyAlgorithm algorithm,
                                                      const Foundation::Data& dataToSign, CFErrorRef* error) {
    if (const char* problem = unusableKey(key, algorithm))
        return fail(error, errSecParam, problem), std::nullopt;
    if (!key->isPrivate())
        return fail(error, errSecParam, "a public key cannot sign"), std::nullopt;
    DigestContext context(EVP_MD_CTX_new());
    std::size_t length = 0;
    if (!context || !initDigest(context.get(), SecKeyAccess::key(*key), true) ||
        EVP_DigestSign(context.get(), nullptr, &length, dataToSign.data(), dataToSign.count()) != 1)
        return fail(error, errSecParam, "the signature could not be made"), std::nullopt;
    std::vector<std::uint8_t> signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length, dataToSign.data(), dataToSign.count()) != 1)
        return fail(error, errSecParam, "the signature could not be made"), std::nullopt;
    // The first pass gives an upper bound and the second sets the actual length, so the buffer is
    // cut to it.
    signature.resize(length);
    return Foundation::Data(std::move(signature));
}

// There is no isPrivate check, as a private RSA key also contains the public part needed here.
// Setup problems report errSecParam, which keeps them apart from a signature that does not match.
bool SecKeyVerifySignature(const SecKeyRef& key, SecKeyAlgorithm algorithm,
                           const Foundation::Data& signedData, const Foundation::Data& signature,
                           CFErrorRef* error) {
    if (const char* problem = unusableKey(key, algorithm))
        return fail(error, errSecParam, problem), false;
    DigestContext context(EVP_MD_CTX_new());
    if (!context || !initDigest(context.get(), SecKeyAccess::key(*key), false))
        return fail(error, errSecParam, "the signature could not be checked"), false;
    // Only 1 means a match. Zero is a mismatch and a negative value an error, so testing for
    // non-zero would accept errors as valid signatures.
    if (EVP_DigestVerify(context.get(), signature.data(), signature.count(), signedData.data(),
                         signedData.count()) != 1)
        return fail(error, errSecVerifyFailed, "RSA signature verification failed"), false;
    return true;
}

} // namespace Security

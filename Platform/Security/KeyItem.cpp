/*
 * Converts between key objects and keychain rows: makeItem exports a key and derives its
 * attributes, while makeKey rebuilds one from the stored bytes and class alone.
 */
#include "Security/KeyItem.h"

#include "Security/SecItem.h"

#include <openssl/evp.h>

namespace Security {

OSStatus KeyItem::makeItem(const SecKeyRef& key, const std::optional<std::string>& tag,
                           KeychainStore::Item& out) {
    auto value = SecKeyCopyExternalRepresentation(key, nullptr);
    // Hashing the public half even for a private key gives both halves one label; keyClass
    // completes the store's identity, so a pair can coexist.
    auto publicKey = SecKeyCopyExternalRepresentation(SecKeyCopyPublicKey(key), nullptr);
    if (!value || !publicKey)
        return errSecParam;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    if (EVP_Digest(publicKey->data(), publicKey->count(), digest, &digestSize, EVP_sha256(), nullptr) != 1)
        return errSecAllocate;
    // Earlier failures return with out untouched.
    out.itemClass = KeychainStore::ItemClass::key;
    // The label is 32 raw digest bytes, not hex; a missing tag is stored like an empty one.
    out.attributes = {{"keyClass", key->isPrivate() ? kSecAttrKeyClassPrivate : kSecAttrKeyClassPublic},
                      {"keyType", kSecAttrKeyTypeRSA},
                      {"keySizeInBits", std::to_string(key->keySizeInBits())},
                      {"applicationLabel", std::string(reinterpret_cast<const char*>(digest), digestSize)},
                      {"applicationTag", tag.value_or("")}};
    out.value = std::move(*value);
    return errSecSuccess;
}

SecKeyRef KeyItem::makeKey(const KeychainStore::Item& item) {
    auto keyClass = item.attributes.find("keyClass");
    // The class says which half the bytes encode, so a row without it yields null.
    if (keyClass == item.attributes.end())
        return nullptr;
    return SecKeyCreateWithData(
        item.value, {{kSecAttrKeyType, kSecAttrKeyTypeRSA}, {kSecAttrKeyClass, keyClass->second}}, nullptr);
}

} // namespace Security

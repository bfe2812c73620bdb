#pragma once
// Turns key objects into the keychain's key items and back: the value is the key's PKCS#1 DER
// and the label, shared by the two halves of a pair, is the SHA-256 of the public key's DER.

#include "Security/KeychainStore.h"
#include "Security/SecKey.h"

#include <optional>
#include <string>

namespace Security {

struct KeyItem {
    static OSStatus makeItem(const SecKeyRef& key, const std::optional<std::string>& tag,
                             KeychainStore::Item& out);
    // Null when the stored bytes are not a usable key.
    static SecKeyRef makeKey(const KeychainStore::Item& item);
};

} // namespace Security

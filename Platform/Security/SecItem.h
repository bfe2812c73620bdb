#pragma once
// Keychain items with the platform's semantics: generic passwords keyed by service and account,
// and keys found by application tag and class. Values are kept sealed in the keychain store
// (see KeychainStore); every call is one durable transaction and any thread may call.

#include "Security/CFDictionary.h"
#include "Security/OSStatus.h"

namespace Security {

// Item classes.
inline constexpr const char* kSecClass = "class";
inline constexpr const char* kSecClassGenericPassword = "genericPassword";
inline constexpr const char* kSecClassKey = "key";

// Generic-password attributes (text or bytes; compared as bytes).
inline constexpr const char* kSecAttrService = "service";
inline constexpr const char* kSecAttrAccount = "account";
inline constexpr const char* kSecAttrGeneric = "generic";
inline constexpr const char* kSecAttrAccessible = "accessible";
inline constexpr const char* kSecAttrAccessibleWhenUnlocked = "whenUnlocked";
inline constexpr const char* kSecAttrAccessibleAfterFirstUnlock = "afterFirstUnlock";
// Recognised so the names exist; item calls that pass it get errSecParam (no groups here).
inline constexpr const char* kSecAttrAccessGroup = "accessGroup";

// Key attributes.
inline constexpr const char* kSecAttrApplicationTag = "applicationTag";
// The hash of the public key: identifies a key item (a pair shares it).
inline constexpr const char* kSecAttrApplicationLabel = "applicationLabel";
inline constexpr const char* kSecAttrKeyType = "keyType";
inline constexpr const char* kSecAttrKeyTypeRSA = "RSA";
inline constexpr const char* kSecAttrKeyClass = "keyClass";
inline constexpr const char* kSecAttrKeyClassPublic = "public";
inline constexpr const char* kSecAttrKeyClassPrivate = "private";
inline constexpr const char* kSecAttrKeySizeInBits = "keySizeInBits";
inline constexpr const char* kSecAttrIsPermanent = "isPermanent";
inline constexpr const char* kSecPrivateKeyAttrs = "privateKeyAttributes";
inline constexpr const char* kSecPublicKeyAttrs = "publicKeyAttributes";

// Values, results and match limits.
inline constexpr const char* kSecValueData = "valueData";
inline constexpr const char* kSecValueRef = "valueRef";
inline constexpr const char* kSecReturnData = "returnData";
inline constexpr const char* kSecReturnRef = "returnRef";
inline constexpr const char* kSecReturnAttributes = "returnAttributes";
inline constexpr const char* kSecReturnPersistentRef = "returnPersistentRef";
inline constexpr const char* kSecMatchLimit = "matchLimit";
inline constexpr const char* kSecMatchLimitOne = "matchLimitOne";
inline constexpr const char* kSecMatchLimitAll = "matchLimitAll";

// Adds one item: a generic password (kSecValueData, defaults: empty service/account, accessible
// when unlocked) or a key (kSecValueRef). errSecDuplicateItem when one with the same identity
// (service + account; key class + label) exists. `result` is unused and set to null.
OSStatus SecItemAdd(const CFDictionary& attributes, CFTypeRef* result);

// Finds items matching every attribute given. With kSecReturnData the result is the value
// bytes (for keys, the external representation); with kSecReturnRef (keys) a SecKeyRef. With
// kSecMatchLimitAll the result is a CFArray (oldest first); otherwise the newest match.
// errSecItemNotFound when nothing matches.
OSStatus SecItemCopyMatching(const CFDictionary& query, CFTypeRef* result);

// Changes every matching item: for generic passwords kSecValueData, service, account, generic
// and accessible; for keys the application tag.
OSStatus SecItemUpdate(const CFDictionary& query, const CFDictionary& attributesToUpdate);

// Deletes every matching item.
OSStatus SecItemDelete(const CFDictionary& query);

} // namespace Security

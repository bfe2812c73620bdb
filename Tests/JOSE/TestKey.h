#pragma once
// One RSA key for the whole test process: generating keys is slow under the sanitizers.

#include "Security/SecItem.h"
#include "Security/SecKey.h"

inline const Security::SecKeyRef& testPrivateKey() {
    using namespace Security;
    static SecKeyRef key = SecKeyCreateRandomKey(
        {{kSecAttrKeyType, kSecAttrKeyTypeRSA}, {kSecAttrKeySizeInBits, 2048}}, nullptr);
    return key;
}

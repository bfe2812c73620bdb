#pragma once
// A key's bytes for storing it: the external representation (PKCS #1 DER for RSA keys).

#include "Foundation/Data.h"
#include "Security/CFTypeRef.h"

#include <optional>

namespace VantraCore {

// `SecKey.toData()`: nothing when the key cannot be exported.
std::optional<Foundation::Data> toData(const Security::SecKeyRef& key);

} // namespace VantraCore

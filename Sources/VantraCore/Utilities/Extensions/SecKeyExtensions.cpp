/*
 * Exports a key through the Security library; the null argument means that no error details are
 * collected.
 */
#include "VantraCore/Utilities/Extensions/SecKeyExtensions.h"

#include "Security/SecKey.h"

namespace VantraCore {

std::optional<Foundation::Data> toData(const Security::SecKeyRef& key) {
    return Security::SecKeyCopyExternalRepresentation(key, nullptr);
}

} // namespace VantraCore

/*
 * Resolves an accessibility key through two chained table lookups in the same bundle, the text
 * found by the first serving as the key for the second.
 */
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include "Foundation/Bundle.h"
#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

std::string localizedAccessibility(const std::string& key) {
    auto bundle = Foundation::Bundle::module();
    return bundle->localizedString(localized(key, bundle), "", std::string(localizableAccessibilityTable));
}

} // namespace VantraCore

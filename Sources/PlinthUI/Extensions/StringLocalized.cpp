/*
 * Hands the lookup to Foundation's NSLocalizedString, passing the key a second time as the last
 * argument.
 */
#include "PlinthUI/Extensions/StringLocalized.h"

#include "Foundation/Bundle.h"

namespace PlinthUI {

std::string localized(const std::string& key, const std::shared_ptr<Foundation::Bundle>& bundle,
                      const std::optional<std::string>& tableName) {
    return Foundation::NSLocalizedString(key, tableName, bundle, "", key);
}

} // namespace PlinthUI

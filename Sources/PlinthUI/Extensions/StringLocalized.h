#pragma once
// A text looked up as a localisation key.

#include <memory>
#include <optional>
#include <string>

namespace Foundation {
class Bundle;
}

namespace PlinthUI {

// The text for `key` in the table (the default table when none) of the bundle; the key itself
// when the table has no entry.
std::string localized(const std::string& key, const std::shared_ptr<Foundation::Bundle>& bundle,
                      const std::optional<std::string>& tableName = std::nullopt);

} // namespace PlinthUI

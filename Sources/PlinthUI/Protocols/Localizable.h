#pragma once
// Names a text of a strings table by its key (the raw value); a key the table lacks reads as
// itself. Unrelated to the application's own protocol of the same name.

#include <memory>
#include <optional>
#include <string>

namespace Foundation {
class Bundle;
}

namespace PlinthUI {

class Localizable {
public:
    virtual ~Localizable() = default;

    virtual std::string rawValue() const = 0;
    // The main bundle.
    virtual std::shared_ptr<Foundation::Bundle> bundle() const;
    // The raw value looked up in `tableName()` of `bundle()`.
    virtual std::string localized() const;
    // None: the default strings table.
    virtual std::optional<std::string> tableName() const { return std::nullopt; }
};

} // namespace PlinthUI

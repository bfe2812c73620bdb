#pragma once
// Names a colour of the asset catalogue by a raw value (optionally under a namespace folder:
// "Brand/primary"), with a visible fallback, system pink, for a colour that is missing.
//
//     struct BrandColor : PlinthUI::Colorable {
//         std::string value;
//         std::string rawValue() const override { return value; }
//         std::optional<std::string> namespace_() const override { return "Brand"; }
//     };

#include "UIKit/UIColor.h"

#include <memory>
#include <optional>
#include <string>

namespace Foundation {
class Bundle;
}

namespace PlinthUI {

class Colorable {
public:
    virtual ~Colorable() = default;

    virtual std::string rawValue() const = 0;
    // The main bundle.
    virtual std::shared_ptr<Foundation::Bundle> bundle() const;
    // `namespace` is a C++ keyword, hence the underscore. None by default.
    virtual std::optional<std::string> namespace_() const { return std::nullopt; }
    virtual std::shared_ptr<UIKit::UIColor> fallbackColor() const { return UIKit::UIColor::systemPink(); }
    // The colour named by `assetName()`, or nullptr when there is none.
    virtual std::shared_ptr<UIKit::UIColor> loadColor() const;
    // loadColor(), else fallbackColor().
    virtual std::shared_ptr<UIKit::UIColor> color() const;

    // The namespace, "/" and the raw value; the raw value alone without a namespace.
    std::string assetName() const;
};

} // namespace PlinthUI

#pragma once
// The family backed by the platform's system font: never fails, applies Bold Text itself by
// moving to the next heavier of all nine weights. Its names are never looked up.

#include "Typorum/Typography/FontFamily.h"

namespace Typorum {

class SystemFontFamily : public FontFamily {
public:
    std::string familyName() const override { return ""; }
    std::shared_ptr<UIKit::UIFont> font(Typography::FontWeight weight, CGFloat pointSize,
                                        const UIKit::UITraitCollection* traits) const override;
};

} // namespace Typorum

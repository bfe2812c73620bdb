/*
 * Makes a system font, moving the weight one step up first when Bold Text is on: regular becomes
 * medium, while black, the heaviest, stays black.
 */
#include "Typorum/Typography/SystemFontFamily.h"

#include "UIKit/UIFont.h"

namespace Typorum {

std::shared_ptr<UIKit::UIFont> SystemFontFamily::font(Typography::FontWeight weight, CGFloat pointSize,
                                                      const UIKit::UITraitCollection* traits) const {
    if (isBoldTextEnabled(traits))
        weight = nextHeavierWeight(weight, Foundation::allCases<Typography::FontWeight>());
    return UIKit::UIFont::systemFont(pointSize, systemWeight(weight));
}

} // namespace Typorum

/*
 * Merges trait collections and compares traits, treating an unspecified enumerator or a zero scale
 * as "not set".
 */
#include "UIKit/UITraitCollection.h"

namespace UIKit {

bool isAccessibilityCategory(UIContentSizeCategory c) {
    // Depends on the order of the enumerators: whatever compares at or above accessibilityMedium
    // counts.
    return c >= UIContentSizeCategory::accessibilityMedium;
}

UITraitCollection::UITraitCollection(const std::vector<UITraitCollection>& traitsFrom) {
    // Traits merge one by one, so styles {dark, unspecified} give dark and {dark, light} give
    // light, while a size category set in the first collection alone survives both.
    for (const auto& t : traitsFrom) {
        if (t.preferredContentSizeCategory_ != UIContentSizeCategory::unspecified)
            preferredContentSizeCategory_ = t.preferredContentSizeCategory_;
        if (t.legibilityWeight_ != UILegibilityWeight::unspecified)
            legibilityWeight_ = t.legibilityWeight_;
        if (t.userInterfaceStyle_ != UIUserInterfaceStyle::unspecified)
            userInterfaceStyle_ = t.userInterfaceStyle_;
        if (t.horizontalSizeClass_ != UIUserInterfaceSizeClass::unspecified)
            horizontalSizeClass_ = t.horizontalSizeClass_;
        if (t.verticalSizeClass_ != UIUserInterfaceSizeClass::unspecified)
            verticalSizeClass_ = t.verticalSizeClass_;
        if (t.accessibilityContrast_ != UIAccessibilityContrast::unspecified)
            accessibilityContrast_ = t.accessibilityContrast_;
        if (t.displayScale_ != 0)
            displayScale_ = t.displayScale_;
    }
}

bool UITraitCollection::hasDifferentColorAppearance(const UITraitCollection& o) const {
    // Text size, weight, size classes and scale are ignored here.
    return userInterfaceStyle_ != o.userInterfaceStyle_ || accessibilityContrast_ != o.accessibilityContrast_;
}

} // namespace UIKit

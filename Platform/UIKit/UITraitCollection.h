/*
 * Holds seven independent display traits as a plain copyable value. Each starts out unspecified,
 * or 0 for the scale, which lets the merging constructor tell a trait that was set from one that
 * was not. A caller typically fills a collection through the setters, merges several into one, and
 * compares the result with an earlier one, either in full with == or just for colour changes.
 */
#pragma once
// The environment a view is drawn in: text size category, bold text, light/dark style, size
// classes, scale. Screens read it to pick fonts and colours; tests set it on UIScreen.

#include "CoreText/DynamicTypeMetrics.h"
#include "UIKit/CGFloat.h"

#include <vector>

namespace UIKit {

// The Dynamic Type sizes, shared with the size table in CoreText.
using UIContentSizeCategory = CoreText::ContentSizeCategory;
bool isAccessibilityCategory(UIContentSizeCategory category);

// In these enums unspecified means "no opinion": the merge skips it, and storing it through a
// setter puts the trait back to unset.
enum class UILegibilityWeight { unspecified, regular, bold };
enum class UIUserInterfaceStyle { unspecified, light, dark };
enum class UIUserInterfaceSizeClass { unspecified, compact, regular };
enum class UIAccessibilityContrast { unspecified, normal, high };

class UITraitCollection {
public:
    UITraitCollection() = default;
    // Later collections' specified (non-unspecified) traits win.
    explicit UITraitCollection(const std::vector<UITraitCollection>& traitsFrom);

    UIContentSizeCategory preferredContentSizeCategory() const { return preferredContentSizeCategory_; }
    UILegibilityWeight legibilityWeight() const { return legibilityWeight_; }
    UIUserInterfaceStyle userInterfaceStyle() const { return userInterfaceStyle_; }
    UIUserInterfaceSizeClass horizontalSizeClass() const { return horizontalSizeClass_; }
    UIUserInterfaceSizeClass verticalSizeClass() const { return verticalSizeClass_; }
    UIAccessibilityContrast accessibilityContrast() const { return accessibilityContrast_; }
    CGFloat displayScale() const { return displayScale_; }

    void setPreferredContentSizeCategory(UIContentSizeCategory v) { preferredContentSizeCategory_ = v; }
    void setLegibilityWeight(UILegibilityWeight v) { legibilityWeight_ = v; }
    void setUserInterfaceStyle(UIUserInterfaceStyle v) { userInterfaceStyle_ = v; }
    void setHorizontalSizeClass(UIUserInterfaceSizeClass v) { horizontalSizeClass_ = v; }
    void setVerticalSizeClass(UIUserInterfaceSizeClass v) { verticalSizeClass_ = v; }
    void setAccessibilityContrast(UIAccessibilityContrast v) { accessibilityContrast_ = v; }
    void setDisplayScale(CGFloat v) { displayScale_ = v; }

    bool hasDifferentColorAppearance(const UITraitCollection& other) const;
    // Compares every field, so a new trait is included automatically; the merging constructor
    // lists its fields by hand and has to be extended separately.
    bool operator==(const UITraitCollection&) const = default;

private:
    UIContentSizeCategory preferredContentSizeCategory_ = UIContentSizeCategory::unspecified;
    UILegibilityWeight legibilityWeight_ = UILegibilityWeight::unspecified;
    UIUserInterfaceStyle userInterfaceStyle_ = UIUserInterfaceStyle::unspecified;
    UIUserInterfaceSizeClass horizontalSizeClass_ = UIUserInterfaceSizeClass::unspecified;
    UIUserInterfaceSizeClass verticalSizeClass_ = UIUserInterfaceSizeClass::unspecified;
    UIAccessibilityContrast accessibilityContrast_ = UIAccessibilityContrast::unspecified;
    // 0 stands for unspecified, so a reader must handle it before dividing by the scale.
    CGFloat displayScale_ = 0;
};

} // namespace UIKit

#pragma once
// How a weight and a point size become a font. The defaults cover custom font files installed
// under "<family>-<WeightName><suffix>" names, move to the next heavier supported weight when
// Bold Text is on, and fall back to the system font (with an error in the log) when a face is
// not installed. Each default calls the others through the family, so overriding one changes
// every default that uses it.

#include "Typorum/Typography/Typography.h"

#include <memory>
#include <string>
#include <vector>

namespace UIKit {
class UIFont;
class UITraitCollection;
} // namespace UIKit

namespace Typorum {

class FontFamily {
public:
    virtual ~FontFamily() = default;

    virtual std::string familyName() const = 0;
    virtual std::string fontNameSuffix() const { return ""; }
    // Lightest first.
    virtual std::vector<Typography::FontWeight> supportedWeights() const;
    virtual std::shared_ptr<UIKit::UIFont> font(Typography::FontWeight weight, CGFloat pointSize,
                                                const UIKit::UITraitCollection* traits) const;
    virtual std::string fontName(Typography::FontWeight weight, const UIKit::UITraitCollection* traits) const;
    virtual std::string weightName(Typography::FontWeight weight) const;
    virtual Typography::FontWeight accessibilityBoldWeight(Typography::FontWeight weight) const;

    // With traits: their legibility weight is bold; without: the system-wide Bold Text setting.
    static bool isBoldTextEnabled(const UIKit::UITraitCollection* traits);
};

// The next heavier weight of `supported` (sorted by raw value), else the heaviest, else `weight`.
Typography::FontWeight nextHeavierWeight(Typography::FontWeight weight,
                                         std::vector<Typography::FontWeight> supported);

} // namespace Typorum

/*
 * Turns a weight, a point size and traits into a font by building a face name and looking it up.
 * font() asks fontName(), which first moves the weight up when Bold Text is on and then joins
 * family name, weight name and suffix. A failed lookup passes the request on to the system family.
 */
#include "Typorum/Typography/FontFamily.h"

#include "OSLog/Logger.h"
#include "UIKit/UIAccessibility.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITraitCollection.h"

#include <algorithm>

namespace Typorum {

using FontWeight = Typography::FontWeight;

namespace {

const OSLog::Logger& logger() {
    static const OSLog::Logger log("Typorum", "fonts");
    return log;
}

} // namespace

std::vector<FontWeight> FontFamily::supportedWeights() const {
    return Foundation::allCases<FontWeight>();
}

// The list is taken by value because it is sorted here. With regular and bold supported, regular
// and medium both give bold. Bold stays bold, and black also gives bold, so the result can be
// lighter than the weight asked for.
Typography::FontWeight nextHeavierWeight(FontWeight weight, std::vector<FontWeight> supported) {
    if (supported.empty())
        return weight;
    std::stable_sort(supported.begin(), supported.end(), [](FontWeight a, FontWeight b) {
        return Foundation::rawValue(a) < Foundation::rawValue(b);
    });
    for (FontWeight candidate : supported)
        if (Foundation::rawValue(candidate) > Foundation::rawValue(weight))
            return candidate;
    return supported.back();
}

FontWeight FontFamily::accessibilityBoldWeight(FontWeight weight) const {
    return nextHeavierWeight(weight, supportedWeights());
}

// These are the spellings used in face names and differ from the enumerators in places: ultralight
// is "ExtraLight" and heavy is "ExtraBold". A family whose files are named otherwise has to
// override this, or its lookups fail.
std::string FontFamily::weightName(FontWeight weight) const {
    switch (weight) {
    case FontWeight::ultralight:
        return "ExtraLight";
    case FontWeight::thin:
        return "Thin";
    case FontWeight::light:
        return "Light";
    case FontWeight::regular:
        return "Regular";
    case FontWeight::medium:
        return "Medium";
    case FontWeight::semibold:
        return "SemiBold";
    case FontWeight::bold:
        return "Bold";
    case FontWeight::heavy:
        return "ExtraBold";
    case FontWeight::black:
        return "Black";
    }
    return "Regular";
}

bool FontFamily::isBoldTextEnabled(const UIKit::UITraitCollection* traits) {
    if (!traits)
        return UIKit::UIAccessibility::isBoldTextEnabled();
    return traits->legibilityWeight() == UIKit::UILegibilityWeight::bold;
}

// For a family "Sample" with suffix "Italic" and all weights supported, regular gives
// "Sample-RegularItalic", or "Sample-MediumItalic" with Bold Text on.
std::string FontFamily::fontName(FontWeight weight, const UIKit::UITraitCollection* traits) const {
    if (isBoldTextEnabled(traits))
        weight = accessibilityBoldWeight(weight);
    return familyName() + "-" + weightName(weight) + fontNameSuffix();
}

std::shared_ptr<UIKit::UIFont> FontFamily::font(FontWeight weight, CGFloat pointSize,
                                                const UIKit::UITraitCollection* traits) const {
    const std::string name = fontName(weight, traits);
    if (auto found = UIKit::UIFont::init(name, pointSize))
        return found;
    // Looked up (and logged) again on every request: a font registered later is then found.
    logger().error("Custom font %s not properly installed.", {name});
    // The weight passed on is the one requested, not the one moved up inside fontName(). The
    // system family applies Bold Text itself, so a weight already moved would go up twice.
    return Typography::systemFamily()->font(weight, pointSize, traits);
}

} // namespace Typorum

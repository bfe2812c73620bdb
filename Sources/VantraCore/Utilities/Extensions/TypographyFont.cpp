/*
 * Finds a font by a face name joined from the family name, a hyphen and the weight's name from
 * caseName, at the typography's size. A family named "Sample" in semibold is asked for as
 * "Sample-semibold".
 */
#include "VantraCore/Utilities/Extensions/TypographyFont.h"

#include "Typorum/Typography/FontFamily.h"
#include "UIKit/UIFont.h"

namespace VantraCore {

namespace {

// The spelling returned here becomes part of the face name, so changing it changes which font is
// looked up.
const char* caseName(Typorum::Typography::FontWeight weight) {
    using W = Typorum::Typography::FontWeight;
    switch (weight) {
    case W::ultralight:
        return "ultralight";
    case W::thin:
        return "thin";
    case W::light:
        return "light";
    case W::regular:
        return "regular";
    case W::medium:
        return "medium";
    case W::semibold:
        return "semibold";
    case W::bold:
        return "bold";
    case W::heavy:
        return "heavy";
    case W::black:
        return "black";
    }
    // Reached only by a value outside the listed weights, which is then treated as regular.
    return "regular";
}

} // namespace

std::shared_ptr<UIKit::UIFont> font(const Typorum::Typography& typography) {
    return UIKit::UIFont::init(typography.fontFamily()->familyName() + "-" +
                                   caseName(typography.fontWeight()),
                               typography.fontSize());
}

} // namespace VantraCore

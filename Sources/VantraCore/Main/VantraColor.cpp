/*
 * Finds the palette's colours by asset name and hands out shared handles to them. The color
 * function does the search, and each accessor runs it once and keeps the result in a static of its
 * own. Accessors return a reference to that static, so assigning through one replaces the colour
 * for later reads. The language guards only the first initialisation, so such an assignment must
 * not overlap with reads on other threads.
 */
#include "VantraCore/Main/VantraColor.h"

#include "Foundation/Bundle.h"
#include "UIKit/UIColor.h"

namespace VantraCore {

using UIKit::UIColor;

std::shared_ptr<UIColor> color(VantraColorsAsset asset) {
    const std::string name = rawValue(asset);
    // The main bundle is asked first, so a colour of the same name in the app wins over the
    // module's own.
    if (auto found = UIColor::named(name, Foundation::Bundle::main()->bundlePath()))
        return found;
    if (auto found = UIColor::named(name, Foundation::Bundle::module()->bundlePath()))
        return found;
    // Reached when neither bundle has the name. An accessor keeps this result too, so the pink
    // stays for the rest of the process unless it is assigned over.
    return UIColor::systemPink();
}

// Function-local statics: each colour is looked up once, on first read, even under concurrent reads.
std::shared_ptr<UIColor>& VantraColor::dark() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::dark);
    return value;
}
std::shared_ptr<UIColor>& VantraColor::greyDark() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::greyDark);
    return value;
}
std::shared_ptr<UIColor>& VantraColor::greyLight() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::greyLight);
    return value;
}
std::shared_ptr<UIColor>& VantraColor::primary() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::primary);
    return value;
}
std::shared_ptr<UIColor>& VantraColor::white() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::white);
    return value;
}
std::shared_ptr<UIColor>& VantraColor::accent() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::accent);
    return value;
}
std::shared_ptr<UIColor>& VantraColor::error() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::error);
    return value;
}
std::shared_ptr<UIColor>& VantraColor::solid() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::solid);
    return value;
}
std::shared_ptr<UIColor>& VantraColor::coolGrey() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::coolGrey);
    return value;
}
std::shared_ptr<UIColor>& VantraColor::lightCoolGrey() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::lightCoolGrey);
    return value;
}
std::shared_ptr<UIColor>& VantraColor::lightAccent() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::lightAccent);
    return value;
}
std::shared_ptr<UIColor>& VantraColor::ultraLightGray() {
    static std::shared_ptr<UIColor> value = color(VantraColorsAsset::ultraLightGray);
    return value;
}

} // namespace VantraCore

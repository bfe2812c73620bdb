/*
 * Builds the four appearances by merging single-trait collections, so each combined entry carries
 * both a style and a contrast trait.
 */
#include "PlinthUI/Extensions/UITraitCollectionColorSpaces.h"

using namespace UIKit;

namespace PlinthUI {

namespace {

UITraitCollection withStyle(UIUserInterfaceStyle style) {
    UITraitCollection traits;
    traits.setUserInterfaceStyle(style);
    return traits;
}

UITraitCollection highContrast() {
    UITraitCollection traits;
    traits.setAccessibilityContrast(UIAccessibilityContrast::high);
    return traits;
}

} // namespace

const std::vector<UITraitCollection>& allColorSpaces() {
    // A function-local static is initialised on the first call, even if several threads arrive
    // together, so callers can hold on to the reference.
    static const std::vector<UITraitCollection> spaces{
        withStyle(UIUserInterfaceStyle::light),
        UITraitCollection({withStyle(UIUserInterfaceStyle::light), highContrast()}),
        withStyle(UIUserInterfaceStyle::dark),
        UITraitCollection({withStyle(UIUserInterfaceStyle::dark), highContrast()}),
    };
    return spaces;
}

} // namespace PlinthUI

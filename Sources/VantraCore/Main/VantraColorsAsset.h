#pragma once
// The palette's asset names: each case's raw value is its name in the asset catalogue.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <memory>

namespace UIKit {
class UIColor;
}

namespace VantraCore {

enum class VantraColorsAsset {
    dark,
    greyDark,
    greyLight,
    primary,
    white,
    accent,
    error,
    solid,
    coolGrey,
    lightCoolGrey,
    lightAccent,
    ultraLightGray
};

template <> struct RawValues<VantraColorsAsset> {
    static constexpr std::pair<VantraColorsAsset, std::string_view> cases[] = {
        {VantraColorsAsset::dark, "dark"},
        {VantraColorsAsset::greyDark, "greyDark"},
        {VantraColorsAsset::greyLight, "greyLight"},
        {VantraColorsAsset::primary, "primary"},
        {VantraColorsAsset::white, "white"},
        {VantraColorsAsset::accent, "accent"},
        {VantraColorsAsset::error, "error"},
        {VantraColorsAsset::solid, "solid"},
        {VantraColorsAsset::coolGrey, "coolGrey"},
        {VantraColorsAsset::lightCoolGrey, "lightCoolGrey"},
        {VantraColorsAsset::lightAccent, "lightAccent"},
        {VantraColorsAsset::ultraLightGray, "ultraLightGray"}};
};

// The named colour from the main bundle, else from the resource bundle, else systemPink; never
// absent.
std::shared_ptr<UIKit::UIColor> color(VantraColorsAsset asset);

} // namespace VantraCore

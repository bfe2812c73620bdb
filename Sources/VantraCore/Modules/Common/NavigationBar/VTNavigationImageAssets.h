#pragma once
// Images of the booking bar, also used by the practitioner and location screens.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class VTNavigationImageAssets { back, thinRightArrow, close, downArrow };

template <> struct RawValues<VTNavigationImageAssets> {
    static constexpr std::pair<VTNavigationImageAssets, std::string_view> cases[] = {
        {VTNavigationImageAssets::back, "back"},
        {VTNavigationImageAssets::thinRightArrow, "thinRightArrow"},
        {VTNavigationImageAssets::close, "close"},
        {VTNavigationImageAssets::downArrow, "downArrow"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTNavigationImageAssets> = true;

} // namespace VantraCore

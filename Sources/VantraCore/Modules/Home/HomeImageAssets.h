#pragma once
// Image names of the home dashboard: the profile button's portrait (also the practitioner
// header's placeholder) and the search button's magnifier.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class HomeImageAssets { defaultProfile, search };

template <> struct RawValues<HomeImageAssets> {
    static constexpr std::pair<HomeImageAssets, std::string_view> cases[] = {
        {HomeImageAssets::defaultProfile, "defaultProfile"},
        {HomeImageAssets::search, "search"},
    };
};
template <> inline constexpr bool conformsToImageLoader<HomeImageAssets> = true;

} // namespace VantraCore

#pragma once
// The place search's images: the back arrow of the pushed search and the search field's icon.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class VTLocationSearchAssets { back, searchIcon };

template <> struct RawValues<VTLocationSearchAssets> {
    static constexpr std::pair<VTLocationSearchAssets, std::string_view> cases[] = {
        {VTLocationSearchAssets::back, "back"},
        {VTLocationSearchAssets::searchIcon, "searchIcon"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTLocationSearchAssets> = true;

} // namespace VantraCore

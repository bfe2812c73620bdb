#pragma once
// Image names of the location editing views.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class VTEditLocationAssets { map };

template <> struct RawValues<VTEditLocationAssets> {
    static constexpr std::pair<VTEditLocationAssets, std::string_view> cases[] = {
        {VTEditLocationAssets::map, "map"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTEditLocationAssets> = true;

} // namespace VantraCore

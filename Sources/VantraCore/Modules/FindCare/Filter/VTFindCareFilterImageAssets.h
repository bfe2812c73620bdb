#pragma once
// The arrow of the filter header's distance box while the distance list is closed and open.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class VTFindCareFilterImageAssets { downArrow, upArrow };

template <> struct RawValues<VTFindCareFilterImageAssets> {
    static constexpr std::pair<VTFindCareFilterImageAssets, std::string_view> cases[] = {
        {VTFindCareFilterImageAssets::downArrow, "downArrow"},
        {VTFindCareFilterImageAssets::upArrow, "upArrow"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTFindCareFilterImageAssets> = true;

} // namespace VantraCore

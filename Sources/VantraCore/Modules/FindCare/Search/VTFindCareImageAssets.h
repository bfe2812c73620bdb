/*
 * Maps the search icon's enumerator to its asset name and marks the enum as loadable, so that
 * callers need not spell out the name.
 */
#pragma once
// The icon of the find-care search fields.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class VTFindCareImageAssets { searchIcon };

template <> struct RawValues<VTFindCareImageAssets> {
    static constexpr std::pair<VTFindCareImageAssets, std::string_view> cases[] = {
        {VTFindCareImageAssets::searchIcon, "searchIcon"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTFindCareImageAssets> = true;

} // namespace VantraCore

#pragma once
// The sign-in images: the logo of the sign-in screen and of the user-pool client's built-in
// screen ("appBackgroundLogo"), and "appLogo", which names the logo for VoiceOver only (no
// asset is loaded under it).

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class VTLoginImageAssets { appLogo, appBackgroundLogo };

template <> struct RawValues<VTLoginImageAssets> {
    static constexpr std::pair<VTLoginImageAssets, std::string_view> cases[] = {
        {VTLoginImageAssets::appLogo, "appLogo"},
        {VTLoginImageAssets::appBackgroundLogo, "appBackgroundLogo"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTLoginImageAssets> = true;

} // namespace VantraCore

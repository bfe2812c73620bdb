#pragma once
// Icons of the location row: before the address line and before the opening hours.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class VTAppointmentLocationImageAssets { boldLocation, clock };

template <> struct RawValues<VTAppointmentLocationImageAssets> {
    static constexpr std::pair<VTAppointmentLocationImageAssets, std::string_view> cases[] = {
        {VTAppointmentLocationImageAssets::boldLocation, "boldLocation"},
        {VTAppointmentLocationImageAssets::clock, "clock"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTAppointmentLocationImageAssets> = true;

} // namespace VantraCore

#pragma once
// Image names of the appointment details screen; the icon row takes its chevron from here.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class VTAppointmentDetailsImageAssets { defaultProfile, reviewLocation, phone, notes, rightArrow };

template <> struct RawValues<VTAppointmentDetailsImageAssets> {
    static constexpr std::pair<VTAppointmentDetailsImageAssets, std::string_view> cases[] = {
        {VTAppointmentDetailsImageAssets::defaultProfile, "defaultProfile"},
        {VTAppointmentDetailsImageAssets::reviewLocation, "reviewLocation"},
        {VTAppointmentDetailsImageAssets::phone, "phone"},
        {VTAppointmentDetailsImageAssets::notes, "notes"},
        {VTAppointmentDetailsImageAssets::rightArrow, "rightArrow"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTAppointmentDetailsImageAssets> = true;

} // namespace VantraCore

/*
 * Ties each visit-type icon to its image name and marks the enum as usable with image(), through
 * which imageIcon() in VTAppointmentType.h picks the icon for a type.
 */
#pragma once
// Icons of the visit types.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class VTAppointmentTypeImageAssets { officeVisit, videoVisit };

template <> struct RawValues<VTAppointmentTypeImageAssets> {
    static constexpr std::pair<VTAppointmentTypeImageAssets, std::string_view> cases[] = {
        {VTAppointmentTypeImageAssets::officeVisit, "officeVisit"},
        {VTAppointmentTypeImageAssets::videoVisit, "videoVisit"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTAppointmentTypeImageAssets> = true;

} // namespace VantraCore

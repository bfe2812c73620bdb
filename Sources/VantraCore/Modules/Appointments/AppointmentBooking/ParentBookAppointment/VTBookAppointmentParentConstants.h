/*
 * Ties the booking bar's title key to its raw string and marks the enum as localizable.
 */
#pragma once
// Text keys of the booking flow's bar.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTBookAppointmentParentConstants { navigationTitle };

// A new enumerator needs its own pair here to get a text key.
template <> struct RawValues<VTBookAppointmentParentConstants> {
    static constexpr std::pair<VTBookAppointmentParentConstants, std::string_view> cases[] = {
        {VTBookAppointmentParentConstants::navigationTitle, "SCHEDULE_APPOINTMENT"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTBookAppointmentParentConstants> = true;

} // namespace VantraCore

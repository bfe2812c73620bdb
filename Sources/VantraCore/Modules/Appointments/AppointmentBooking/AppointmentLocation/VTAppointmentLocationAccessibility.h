#pragma once
// VoiceOver keys of a location row: the label takes the title, the address and the opening
// hours, in that order.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTAppointmentLocationAccessibility { locationTapAL, locationTapAH };

template <> struct RawValues<VTAppointmentLocationAccessibility> {
    static constexpr std::pair<VTAppointmentLocationAccessibility, std::string_view> cases[] = {
        {VTAppointmentLocationAccessibility::locationTapAL, "SECTION_APPOINTMENT_LOCATION_AL"},
        {VTAppointmentLocationAccessibility::locationTapAH, "SECTION_APPOINTMENT_LOCATION_AH"},
    };
};
template <>
inline constexpr bool conformsToLocalizableAccessibility<VTAppointmentLocationAccessibility> = true;

} // namespace VantraCore

#pragma once
// The VoiceOver texts of the practitioner screen: the hints of its two buttons and the label
// and hint of a location row.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTPractitionerDetailAccessibility {
    backButtonAH,
    scheduleButtonAH,
    locatioDetailsAL,
    locatioDetailsAH,
    dropdownButtonAH,
};

template <> struct RawValues<VTPractitionerDetailAccessibility> {
    static constexpr std::pair<VTPractitionerDetailAccessibility, std::string_view> cases[] = {
        {VTPractitionerDetailAccessibility::backButtonAH, "BACK_BUTTON_AH"},
        {VTPractitionerDetailAccessibility::scheduleButtonAH, "SCHEDULE_APPOINTMENT_BUTTON_AH"},
        // A format: the location's name, then its address.
        {VTPractitionerDetailAccessibility::locatioDetailsAL, "LOCATION_DETAILS_AL"},
        {VTPractitionerDetailAccessibility::locatioDetailsAH, "LOCATIONS_CARD_AH"},
        {VTPractitionerDetailAccessibility::dropdownButtonAH, "DROPDOWN_BUTTON_AH"},
    };
};
template <>
inline constexpr bool conformsToLocalizableAccessibility<VTPractitionerDetailAccessibility> = true;

} // namespace VantraCore

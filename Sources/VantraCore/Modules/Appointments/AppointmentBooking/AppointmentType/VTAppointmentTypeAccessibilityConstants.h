/*
 * Ties the hint that VTAppointmentTypeTableViewCell gives for a row to its key in the localised
 * texts, and marks the enum as usable with the accessibility form of localized().
 */
#pragma once
// VoiceOver keys of the visit-type step.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTAppointmentTypeAccessibilityConstants { typeTapAH };

template <> struct RawValues<VTAppointmentTypeAccessibilityConstants> {
    static constexpr std::pair<VTAppointmentTypeAccessibilityConstants, std::string_view> cases[] = {
        {VTAppointmentTypeAccessibilityConstants::typeTapAH, "SECTION_APPOINTMENT_TYPE_AH"},
    };
};
template <>
inline constexpr bool conformsToLocalizableAccessibility<VTAppointmentTypeAccessibilityConstants> = true;

} // namespace VantraCore

/*
 * Ties typed VoiceOver entries to the string keys under which their texts are looked up.
 */
#pragma once
// VoiceOver keys of the appointments tab and its cards.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTAppointmentListAccessibilityConstants {
    createAppointmentAH,
    appointmentCardAL,
    appointmentCardAH,
    seePastAppointmentsButtonAH
};

// The array's length is deduced from its rows, so the compiler does not notice an enumerator that
// lacks one. A new entry needs a line in the enum and one here.
template <> struct RawValues<VTAppointmentListAccessibilityConstants> {
    static constexpr std::pair<VTAppointmentListAccessibilityConstants, std::string_view> cases[] = {
        {VTAppointmentListAccessibilityConstants::createAppointmentAH, "CREATE_APPOINTMENT_AH"},
        {VTAppointmentListAccessibilityConstants::appointmentCardAL, "APPOINTMENT_CARD_AL"},
        {VTAppointmentListAccessibilityConstants::appointmentCardAH, "APPOINTMENT_CARD_AH"},
        {VTAppointmentListAccessibilityConstants::seePastAppointmentsButtonAH, "SEE_PAST_APPOINTMENT_BUTTON_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<VTAppointmentListAccessibilityConstants> =
    true;

} // namespace VantraCore

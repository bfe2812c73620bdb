/*
 * Gives the cases of two enums their lookup keys and switches on the lookup for each enum. The
 * first enum holds shown text and the second VoiceOver text, so they set different opt-in flags. A
 * caller passes a case to localized, as the time chip does with slotTapAH, whose row holds
 * SECTION_SLOT_AH.
 */
#pragma once
// Text and VoiceOver keys of the schedule step.

#include "VantraCore/Utilities/Localization/Localizable.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTScheduleAppointmentConstants { whatTypeOfAppointment, availabilityOfProvider, filter };
enum class VTScheduleAppointmentAccessibility { calendarSectionHeaderTapAH, slotTapAH, on, off };

// The compiler does not tie the table to the enum, so a new case needs its own row here.
template <> struct RawValues<VTScheduleAppointmentConstants> {
    static constexpr std::pair<VTScheduleAppointmentConstants, std::string_view> cases[] = {
        {VTScheduleAppointmentConstants::whatTypeOfAppointment, "WHAT_TYPE_OF_APPOINTMENT"},
        {VTScheduleAppointmentConstants::availabilityOfProvider, "AVAILABILITY_OF_PROVIDER"},
        {VTScheduleAppointmentConstants::filter, "FILTER"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTScheduleAppointmentConstants> = true;

template <> struct RawValues<VTScheduleAppointmentAccessibility> {
    static constexpr std::pair<VTScheduleAppointmentAccessibility, std::string_view> cases[] = {
        {VTScheduleAppointmentAccessibility::calendarSectionHeaderTapAH, "CALENDAR_SECTION_HEADER_AH"},
        {VTScheduleAppointmentAccessibility::slotTapAH, "SECTION_SLOT_AH"},
        {VTScheduleAppointmentAccessibility::on, "ON"},
        {VTScheduleAppointmentAccessibility::off, "OFF"},
    };
};
template <>
inline constexpr bool conformsToLocalizableAccessibility<VTScheduleAppointmentAccessibility> = true;

} // namespace VantraCore

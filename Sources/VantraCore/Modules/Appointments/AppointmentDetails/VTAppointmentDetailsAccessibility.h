/*
 * Gives each VoiceOver text of the screen a typed name and maps it to its key in the string
 * tables. The RawValues table holds the keys, and the flag after it marks the enum as one whose
 * cases are VoiceOver texts. The row cell draws its labels and hints from here, and the screen
 * takes the cancel button's hint.
 */
#pragma once
// VoiceOver keys of the appointment details screen; the two row labels are formats of the
// row's title, text and action.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTAppointmentDetailsAccessibility {
    cancelAppointmentAH,
    addToCalendarAH,
    rescheduleAH,
    providerNotesSectionAL,
    locationContactSectionAL,
    locationSectionAH,
    contactSectionAH,
    notesSectionAH
};

// One entry per case: a case added to the enum needs its key here as well, since the compiler does
// not check that the table is complete.
template <> struct RawValues<VTAppointmentDetailsAccessibility> {
    static constexpr std::pair<VTAppointmentDetailsAccessibility, std::string_view> cases[] = {
        {VTAppointmentDetailsAccessibility::cancelAppointmentAH, "CANCEL_APPOINTMENT_BUTTON_AH"},
        {VTAppointmentDetailsAccessibility::addToCalendarAH, "ADD_TO_CALENDAR_BUTTON_AH"},
        {VTAppointmentDetailsAccessibility::rescheduleAH, "RESCHEDULE_BUTTON_AH"},
        {VTAppointmentDetailsAccessibility::providerNotesSectionAL, "PROVIDER_NOTES_SECTION_AL"},
        {VTAppointmentDetailsAccessibility::locationContactSectionAL, "LOCATION_CONTACT_SECTION_AL"},
        {VTAppointmentDetailsAccessibility::locationSectionAH, "LOCATION_SECTION_AH"},
        {VTAppointmentDetailsAccessibility::contactSectionAH, "CONTACT_SECTION_AH"},
        {VTAppointmentDetailsAccessibility::notesSectionAH, "NOTES_SECTION_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<VTAppointmentDetailsAccessibility> = true;

} // namespace VantraCore

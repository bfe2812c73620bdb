/*
 * Ties the VoiceOver cases of the review step to the string keys their texts are looked up by. The
 * enum names the cases, the table pairs each with its key, and the flag at the end marks the enum
 * as localizable.
 */
#pragma once
// VoiceOver keys of the review step; a row's label is a format of its title and subtitle.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTAppointmentReviewAccessibility {
    reviewTapAL,
    reviewTapAH,
    reviewRowButtonAH,
    scheduleButtonAH,
    on,
    off
};

// The language does not link enum and table, so a new case needs its own row here.
template <> struct RawValues<VTAppointmentReviewAccessibility> {
    static constexpr std::pair<VTAppointmentReviewAccessibility, std::string_view> cases[] = {
        {VTAppointmentReviewAccessibility::reviewTapAL, "SECTION_APPOINTMENT_REVIEW_AL"},
        {VTAppointmentReviewAccessibility::reviewTapAH, "SECTION_APPOINTMENT_REVIEW_AH"},
        {VTAppointmentReviewAccessibility::reviewRowButtonAH, "REVIEW_ROW_BUTTON_AH"},
        {VTAppointmentReviewAccessibility::scheduleButtonAH, "SCHEDULE_BUTTON_AH"},
        {VTAppointmentReviewAccessibility::on, "ON"},
        {VTAppointmentReviewAccessibility::off, "OFF"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<VTAppointmentReviewAccessibility> = true;

} // namespace VantraCore

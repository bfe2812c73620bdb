/*
 * Pairs the review step's texts with the keys they are looked up by: callers pass a case to
 * localized(), and the table supplies the key. The flag at the end marks the enum as one that can
 * be localized this way.
 */
#pragma once
// Text keys of the review step.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTAppointmentReviewConstants {
    reasonForVisit,
    typeOfVisit,
    edit,
    location,
    dateTime,
    notes,
    provider,
    sendMyMedicalRecords,
    scheduleAppointment,
    review,
    timeReserved,
    pleaseComplete,
    appointmentNote,
};

// Case and key are independent: dateTime stands for "DATE_AND_TIME" and review for
// "APPOINTMENT_REVIEW". Renaming a case leaves the lookup unchanged, while changing a key string
// changes which text is found.
template <> struct RawValues<VTAppointmentReviewConstants> {
    static constexpr std::pair<VTAppointmentReviewConstants, std::string_view> cases[] = {
        {VTAppointmentReviewConstants::reasonForVisit, "REASON_FOR_VISIT"},
        {VTAppointmentReviewConstants::typeOfVisit, "TYPE_OF_VISIT"},
        {VTAppointmentReviewConstants::edit, "EDIT"},
        {VTAppointmentReviewConstants::location, "LOCATION"},
        {VTAppointmentReviewConstants::dateTime, "DATE_AND_TIME"},
        {VTAppointmentReviewConstants::notes, "NOTES"},
        {VTAppointmentReviewConstants::provider, "PROVIDER"},
        {VTAppointmentReviewConstants::sendMyMedicalRecords, "SEND_MY_MR"},
        {VTAppointmentReviewConstants::scheduleAppointment, "SCHEDULE_REVIEW_APPOINTMENT"},
        {VTAppointmentReviewConstants::review, "APPOINTMENT_REVIEW"},
        {VTAppointmentReviewConstants::timeReserved, "TIME_RESERVER_FOR"},
        {VTAppointmentReviewConstants::pleaseComplete, "PLEASE_COMPLETE"},
        {VTAppointmentReviewConstants::appointmentNote, "APPOINTMENT_NOTE"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTAppointmentReviewConstants> = true;

} // namespace VantraCore

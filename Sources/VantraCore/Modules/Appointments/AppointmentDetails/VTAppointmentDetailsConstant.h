/*
 * Gives the screen's visible texts typed names and maps each to its localisation key. The
 * RawValues table supplies the keys, and the flag at the end marks the enum as localisable, so
 * callers pass a case to localized() and not a bare string.
 */
#pragma once
// Localisation keys of the appointment details screen.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTAppointmentDetailsConstant {
    // Used as a format: the coordinator fills in the appointment's status to make the screen's
    // title.
    appointmentStatus,
    addToCalendar,
    reschedule,
    provider,
    location,
    contact,
    notes,
    getDirections,
    showMore,
    showLess,
    operatingHours,
    cancelAppointment
};

// Pairs are written out by case, so reordering the enum does not change which key a case gets. A
// new case needs its own entry.
template <> struct RawValues<VTAppointmentDetailsConstant> {
    static constexpr std::pair<VTAppointmentDetailsConstant, std::string_view> cases[] = {
        {VTAppointmentDetailsConstant::appointmentStatus, "APPOINTMENT_STATUS"},
        {VTAppointmentDetailsConstant::addToCalendar, "ADD_TO_CALENDAR"},
        {VTAppointmentDetailsConstant::reschedule, "RESCHEDULE"},
        {VTAppointmentDetailsConstant::provider, "PROVIDER"},
        {VTAppointmentDetailsConstant::location, "LOCATION"},
        {VTAppointmentDetailsConstant::contact, "CONTACT"},
        {VTAppointmentDetailsConstant::notes, "NOTES"},
        {VTAppointmentDetailsConstant::getDirections, "GET_DIRECTIONS"},
        {VTAppointmentDetailsConstant::showMore, "SHOW_MORE"},
        {VTAppointmentDetailsConstant::showLess, "SHOW_LESS"},
        {VTAppointmentDetailsConstant::operatingHours, "OPERATING_HOURS"},
        {VTAppointmentDetailsConstant::cancelAppointment, "CANCEL_APPOINTMENT"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTAppointmentDetailsConstant> = true;

} // namespace VantraCore

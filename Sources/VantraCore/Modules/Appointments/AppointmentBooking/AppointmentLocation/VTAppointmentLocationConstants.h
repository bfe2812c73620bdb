#pragma once
// Text keys of the booking location step. "ACTIVE_STATUS" is the display text of an active
// location; whether a location is active is decided by its FHIR status code
// (VTLocationModel::isActiveStatus), never by this translated text.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTAppointmentLocationConstants {
    headerTitle,
    inactiveSectionTitle,
    active,
    attendingHours,
    noLocationLoaded
};

template <> struct RawValues<VTAppointmentLocationConstants> {
    static constexpr std::pair<VTAppointmentLocationConstants, std::string_view> cases[] = {
        {VTAppointmentLocationConstants::headerTitle, "APPOINTMENT_LOCATION_HEADER"},
        {VTAppointmentLocationConstants::inactiveSectionTitle, "INACTIVE_SECTION_TITLE"},
        {VTAppointmentLocationConstants::active, "ACTIVE_STATUS"},
        {VTAppointmentLocationConstants::attendingHours, "ATTENDING_HOURS"},
        {VTAppointmentLocationConstants::noLocationLoaded, "NO_LOCATION_LOADED"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTAppointmentLocationConstants> = true;

} // namespace VantraCore

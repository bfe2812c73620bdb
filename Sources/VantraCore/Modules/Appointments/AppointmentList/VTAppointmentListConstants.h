/*
 * Ties the tab's typed text entries to their string keys, which the section titles and the
 * screen's buttons pass to localized().
 */
#pragma once
// Localisation keys of the appointments tab.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTAppointmentListConstants {
    viewAfterVisitSummary,
    today,
    upcoming,
    past,
    ongoing,
    videoCall,
    add,
    seePastAppointments
};

// Enum and table are kept in step by hand: the array takes its length from the rows, so a
// forgotten one is no compile error.
template <> struct RawValues<VTAppointmentListConstants> {
    static constexpr std::pair<VTAppointmentListConstants, std::string_view> cases[] = {
        {VTAppointmentListConstants::viewAfterVisitSummary, "VIEW_AFTER_VISIT_SUMMARY"},
        {VTAppointmentListConstants::today, "TODAY"},
        {VTAppointmentListConstants::upcoming, "UPCOMING"},
        {VTAppointmentListConstants::past, "PAST"},
        {VTAppointmentListConstants::ongoing, "ONGOING"},
        {VTAppointmentListConstants::videoCall, "VIDEO_CALL"},
        {VTAppointmentListConstants::add, "ADD"},
        {VTAppointmentListConstants::seePastAppointments, "SEE_PAST_APPOINTMENTS"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTAppointmentListConstants> = true;

} // namespace VantraCore

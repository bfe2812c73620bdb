/*
 * Turns a section's category into its localised heading; the to-be-scheduled heading takes its key
 * from the care team's constants, not this module's.
 */
#include "VantraCore/Modules/Appointments/AppointmentList/AppointmentCategory.h"

#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListConstants.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamConstants.h"

namespace VantraCore {

std::string title(AppointmentCategory category) {
    switch (category) {
    case AppointmentCategory::today:
        return localized(VTAppointmentListConstants::today);
    case AppointmentCategory::upcoming:
        return localized(VTAppointmentListConstants::upcoming);
    case AppointmentCategory::toBeScheduled:
        return localized(VTCareTeamConstants::toBeScheduled);
    // past leaves the switch for the return below, so control cannot run off the end without a
    // value.
    case AppointmentCategory::past:
        break;
    }
    return localized(VTAppointmentListConstants::past);
}

} // namespace VantraCore

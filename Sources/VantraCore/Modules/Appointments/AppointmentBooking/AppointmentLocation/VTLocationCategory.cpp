/*
 * Supplies a section's header text: none for the active kind, so only the inactive kind looks up a
 * localized string.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTLocationCategory.h"

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationConstants.h"

namespace VantraCore {

std::optional<std::string> VTLocationCategory::title() const {
    if (kind_ == Case::active)
        return std::nullopt;
    return localized(VTAppointmentLocationConstants::inactiveSectionTitle);
}

} // namespace VantraCore

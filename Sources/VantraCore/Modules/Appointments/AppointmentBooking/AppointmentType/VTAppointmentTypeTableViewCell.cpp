/*
 * Adds only the visit-type hint to the shared icon-row card: the constructor forwards to the base,
 * and accessibilityHintText() looks the text up afresh on each call.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeTableViewCell.h"

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeAccessibilityConstants.h"

namespace VantraCore {

VTAppointmentTypeTableViewCell::VTAppointmentTypeTableViewCell(CellStyle style, std::string reuseIdentifier)
    : VTRowIconCarrotTableCell(style, std::move(reuseIdentifier)) {}

std::string VTAppointmentTypeTableViewCell::accessibilityHintText() const {
    return localized(VTAppointmentTypeAccessibilityConstants::typeTapAH);
}

} // namespace VantraCore

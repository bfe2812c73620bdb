/*
 * Picks the icon for a row of the appointment card from the appointment list's own image set.
 */
#include "VantraCore/Modules/FindCare/Common/VTAppointmentImageType.h"

#include "VantraCore/Modules/Appointments/AppointmentList/AppointmentImages.h"

namespace VantraCore {

std::shared_ptr<UIKit::UIImage> image(VTAppointmentImageType type) {
    switch (type) {
    case VTAppointmentImageType::practitioner:
        return image(AppointmentImages::user);
    case VTAppointmentImageType::calendar:
        return image(AppointmentImages::calendar);
    case VTAppointmentImageType::video:
        return image(AppointmentImages::video);
    case VTAppointmentImageType::location:
        // Location shares the final return, which also gives a value outside the enum an icon.
        break;
    }
    return image(AppointmentImages::location);
}

} // namespace VantraCore

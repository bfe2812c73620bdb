/*
 * Defines the callback that reports a chosen appointment type, carried in a booking record.
 */
#pragma once
//

#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

namespace VantraCore {

class VTAppointmentTypeDelegate {
public:
    virtual ~VTAppointmentTypeDelegate() = default;
    virtual void selectedAppointmentType(const VTBookAppointmentTransaction& transaction) = 0;
};

} // namespace VantraCore

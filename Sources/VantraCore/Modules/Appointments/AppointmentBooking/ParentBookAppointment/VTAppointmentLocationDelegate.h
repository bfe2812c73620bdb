/*
 * Defines the callback through which a chosen appointment location reaches its listener, carried
 * in a booking record.
 */
#pragma once
//

#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

namespace VantraCore {

class VTAppointmentLocationDelegate {
public:
    virtual ~VTAppointmentLocationDelegate() = default;
    virtual void selectedAppointmentLocation(const VTBookAppointmentTransaction& transaction) = 0;
};

} // namespace VantraCore

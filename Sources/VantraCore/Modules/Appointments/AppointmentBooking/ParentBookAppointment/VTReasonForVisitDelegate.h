/*
 * Receives the booking record from the reason step; the flow's screen takes it only while that
 * step is current.
 */
#pragma once
//

#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

namespace VantraCore {

class VTReasonForVisitDelegate {
public:
    virtual ~VTReasonForVisitDelegate() = default;
    virtual void selectedReason(const VTBookAppointmentTransaction& transaction) = 0;
};

} // namespace VantraCore

#pragma once
// What the schedule's view model asks of its screen: the searches' progress and the hand-over
// of the record with the chosen slot.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

namespace VantraCore {

class VTScheduleAppointmentViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void navigateToSchedule(const VTBookAppointmentTransaction& transaction) = 0;
    // A search failed (shown once as the generic alert by the screen).
    virtual void searchFailed() = 0;
    // The offered slots changed outside a search (one was refused as taken): show them again.
    virtual void slotsChanged() {}
};

} // namespace VantraCore

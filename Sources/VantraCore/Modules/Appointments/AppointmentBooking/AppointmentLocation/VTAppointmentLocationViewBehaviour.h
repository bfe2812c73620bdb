#pragma once
// What the location step's view model asks of its screen: the loading state and the hand-over
// of the record with the chosen location.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

namespace VantraCore {

class VTAppointmentLocationViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void navigateToAppointmentSchedule(const VTBookAppointmentTransaction& transaction) = 0;
};

} // namespace VantraCore

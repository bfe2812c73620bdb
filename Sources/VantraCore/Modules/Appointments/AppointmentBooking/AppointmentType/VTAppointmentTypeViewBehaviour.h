#pragma once
// What the visit-type step's view model asks of its screen: the loading state and the hand-over
// of the record with the chosen visit type.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

namespace VantraCore {

class VTAppointmentTypeViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void navigateToAppointmentLocation(const VTBookAppointmentTransaction& transaction) = 0;
};

} // namespace VantraCore

#pragma once
// What the reason step's view model asks of its screen: the loading state and the hand-over of
// the record with the chosen reason.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

namespace VantraCore {

class VTReasonForVisitViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void navigateToAppointmentType(const VTBookAppointmentTransaction& transaction) = 0;
};

} // namespace VantraCore

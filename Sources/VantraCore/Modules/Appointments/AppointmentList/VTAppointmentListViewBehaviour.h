#pragma once
// What the appointment list's view model asks of the appointments tab: loading state, the one
// error of a fetch, and the way into an appointment's details. Called on the main queue.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

#include <exception>
#include <string>

namespace VantraCore {

class VTAppointmentListViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void showError(const std::exception& error) = 0;
    virtual void navigateToAppointmentDetails(const std::string& appointmentStatus,
                                              const std::string& appointmentID) = 0;
};

} // namespace VantraCore

#pragma once
// What the appointment details view model asks of its screen: loading state, a failed load, the
// event editor, the maps application and the dialler. Called on the main queue.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

#include "Foundation/URL.h"

#include <string>

namespace VantraCore {

class VTAppointmentDetailsViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    // After serviceEnded(), when a read of the load failed.
    virtual void showServiceError() = 0;
    virtual void navigateToEventEditVC() = 0;
    virtual void navigateToGetDirectionsFor(const Foundation::URL& url) = 0;
    virtual void navigateToMakeCallFor(const std::string& number) = 0;
};

} // namespace VantraCore

#pragma once
// What the cancellation's view model asks of its screen. Called on the main queue.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

#include <exception>

namespace VantraCore {

class VTAppointmentCancelViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void reloadData() = 0;
    virtual void cancelAppointmentSuccess() = 0;
    virtual void showError(const std::exception& error) = 0;
    virtual void navigateToCommentsViewController() = 0;
};

} // namespace VantraCore

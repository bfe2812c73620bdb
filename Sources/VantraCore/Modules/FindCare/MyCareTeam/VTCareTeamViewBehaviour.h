#pragma once
// What the care-team view model asks of its screen; the calls after a fetch come on the main
// thread.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

#include <exception>
#include <memory>

namespace VantraCore {

class VTPractitionerModel;
class VTServiceRequestModel;

class VTCareTeamViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void showError(const std::exception_ptr& error) = 0;
    virtual void navigateToToBeScheduledScreen(const std::shared_ptr<VTServiceRequestModel>& data) = 0;
    virtual void
    navigateToPractitionerScreen(const std::shared_ptr<VTPractitionerModel>& practitionerModel) = 0;
};

} // namespace VantraCore

#pragma once
// What the practitioner screen's view model asks of its screen: the loading state, a failed
// read and opening a location's details.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

#include <memory>

namespace VantraCore {

class VTLocationModel;

class VTPractitionerDetailViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void navigateToLocationDetails(const std::shared_ptr<VTLocationModel>& location) = 0;
    // After serviceEnded(), when a location could not be read.
    virtual void showServiceError() = 0;
};

} // namespace VantraCore

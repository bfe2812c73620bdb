#pragma once
// What the home dashboard's view model asks of its screen: the loading state around a load,
// the network's state, the generic error alert when part of a load failed, and opening the
// practitioner or location of a tapped card. The view model calls it on the main thread only.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

#include <memory>

namespace VantraCore {

class VTLocationModel;
class VTPractitionerModel;

class VTHomeViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void navigateToPractitionerDetails(const std::shared_ptr<VTPractitionerModel>& doctor) = 0;
    virtual void navigateToLocationDetails(const std::shared_ptr<VTLocationModel>& location) = 0;
    // Once per load in which any read failed, after serviceEnded().
    virtual void showServiceError() = 0;
};

} // namespace VantraCore

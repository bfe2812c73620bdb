#pragma once
// What the patient list's view model asks of its screen: the loading state
// around a fetch, the network's state, and the hand-over to the tab bar once a
// patient is picked.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

namespace VantraCore {

class PatientListViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void navigateToDashboard() = 0;
};

} // namespace VantraCore

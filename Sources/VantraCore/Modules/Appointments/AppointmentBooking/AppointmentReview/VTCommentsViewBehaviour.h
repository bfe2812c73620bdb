#pragma once
// What the review's view model asks of its screen: the booking's progress and a redraw after
// the note changed.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

namespace VantraCore {

class VTCommentsViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void reloadUI() = 0;
};

} // namespace VantraCore

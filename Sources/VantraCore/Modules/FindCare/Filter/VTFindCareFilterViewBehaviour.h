#pragma once
// The filter screen as its view model sees it: told when the options or the choice changed
// (serviceEnded), and of the network's state through the base view model.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

namespace VantraCore {

class VTFindCareFilterViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {};

} // namespace VantraCore

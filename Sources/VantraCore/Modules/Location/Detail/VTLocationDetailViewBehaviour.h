#pragma once
// What the location detail's view model tells its screen: a fetch started and ended (the record
// is then in place). Calls may come from any thread; the screen moves its work to the main queue.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

namespace VantraCore {

class VTLocationDetailViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {};

} // namespace VantraCore

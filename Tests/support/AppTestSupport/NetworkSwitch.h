#pragma once
// Switching the network a hub watches, for screen tests.

#include "Foundation/NotificationCenter.h"
#include "Foundation/RunLoop.h"
#include "Network/NWPathOverride.h"
#include "VantraCore/Main/NetworkStatus.h"
#include "VantraCore/Main/VantraCoreServices.h"

namespace NetworkSwitch {

// Sets the path's status and returns once every observer has heard of the change: the notice is
// posted on the main queue after the status is stored, and a screen opened before it arrives
// would fetch once more. False when that takes longer than ten seconds.
inline bool switchNetwork(VantraCore::VantraCoreServices& hub, Network::NWPathOverride& path,
                          Network::NWPath::Status status) {
    const bool changes = hub.currentStatus() != status;
    bool heard = false;
    auto token = Foundation::NotificationCenter::defaultCenter().addObserver(
        VantraCore::kNetworkReachabilityChange, nullptr, std::nullopt,
        [&heard](const Foundation::Notification&) { heard = true; });
    path.setStatus(status);
    return Foundation::RunLoop::main().runUntil(
        [&] { return hub.currentStatus() == status && (heard || !changes); }, 10);
}

} // namespace NetworkSwitch

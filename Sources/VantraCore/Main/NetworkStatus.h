#pragma once
// Whether the network can be used, as the hub announces it in the user info ("status") of the
// notification "networkReachabilityChanged".

#include "Foundation/Notification.h"
#include "Network/NWPath.h"

namespace VantraCore {

enum class NetworkStatus { connected, notConnected };

inline const Foundation::Notification::Name kNetworkReachabilityChange{"networkReachabilityChanged"};
inline constexpr const char* kNetworkReachabilityStatusKey = "status";

// Connected only for a satisfied path.
inline NetworkStatus getStatus(Network::NWPath::Status status) {
    return status == Network::NWPath::Status::satisfied ? NetworkStatus::connected
                                                        : NetworkStatus::notConnected;
}

} // namespace VantraCore

#pragma once
// What a screen hears about connectivity from its view model: the network is gone, or back.
// Both default to doing nothing, so a screen overrides only what it shows.

namespace VantraCore {

class VTNetworkReachabilityDelegate {
public:
    virtual ~VTNetworkReachabilityDelegate() = default;
    virtual void noNetworkAvailable() {}
    virtual void networkAvailable() {}
};

} // namespace VantraCore

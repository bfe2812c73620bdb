#pragma once
// Watches the network path. After `start(queue)` the handler gets one report of the current
// path on that queue, then one for each change, until `cancel()`. The path comes from the
// kernel's routing tables (rtnetlink), or from the installed NWPathOverride (tests, sandbox).
// `currentPath()` is the path last reported, readable from any thread; it is updated on the
// queue right before the handler runs, so a handler reading it sees the path it was given.

#include "Network/NWPath.h"

#include "Foundation/DispatchQueue.h"

#include <functional>
#include <memory>
#include <optional>

namespace Network {

class NWPathMonitor {
public:
    using PathUpdateHandler = std::function<void(const NWPath&)>;

    // A monitor for all interfaces.
    NWPathMonitor();
    // A monitor for paths over one kind of interface only.
    explicit NWPathMonitor(NWInterface::InterfaceType requiredInterfaceType);
    ~NWPathMonitor(); // cancels
    NWPathMonitor(const NWPathMonitor&) = delete;
    NWPathMonitor& operator=(const NWPathMonitor&) = delete;

    // Set it before `start` so the first report reaches it.
    void setPathUpdateHandler(PathUpdateHandler handler);
    PathUpdateHandler pathUpdateHandler() const;

    // Starts monitoring with reports on `queue`. A monitor starts once; later calls and calls
    // after `cancel` do nothing.
    void start(Foundation::DispatchQueue queue);
    // Stops reporting: no handler call begins after this returns.
    void cancel();

    NWPath currentPath() const;
    std::optional<Foundation::DispatchQueue> queue() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Network

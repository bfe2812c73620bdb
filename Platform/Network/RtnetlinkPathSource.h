#pragma once
// Reads the current path from the kernel's routing tables over rtnetlink and watches them:
// one socket subscribed to link, address and route changes wakes a thread, which reads the
// tables again and reports the path when it differs from the last one. Sockets belong to the
// network namespace of the thread that creates the source.

#include "Network/NWPath.h"
#include "Network/RoutingSnapshot.h"

#include <functional>
#include <thread>

namespace Network {

class RtnetlinkPathSource {
public:
    using Handler = std::function<void(const NWPath&)>;

    // Opens the sockets and reads the tables; throws std::system_error when rtnetlink is
    // not available.
    RtnetlinkPathSource();
    ~RtnetlinkPathSource();
    RtnetlinkPathSource(const RtnetlinkPathSource&) = delete;
    RtnetlinkPathSource& operator=(const RtnetlinkPathSource&) = delete;

    const NWPath& initialPath() const { return lastPath_; }
    // Starts the watching thread; `onChange` runs on it for each new path.
    void startWatching(Handler onChange);

    // One dump of links, addresses and default routes (main table) over `socket`.
    static RoutingSnapshot readSnapshot(int socket);

private:
    void watch();

    int dumpSocket_ = -1;
    int eventSocket_ = -1;
    int wakeFile_ = -1;
    NWPath lastPath_;
    Handler onChange_;
    std::thread thread_;
};

} // namespace Network

// The monitor against the kernel's routing tables, inside a private network namespace so the
// machine's own network is never touched. Needs root (or CAP_SYS_ADMIN + CAP_NET_ADMIN) and
// the veth driver; skipped where either is missing.

#include "Network/NWPathMonitor.h"
#include "Network/NWPathOverride.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

using namespace Network;
using Status = NWPath::Status;

namespace {

class Reports {
public:
    void add(const NWPath& path) {
        std::lock_guard lock(mutex_);
        paths_.push_back(path);
        changed_.notify_all();
    }
    // Waits (kernel events arrive in milliseconds) until the last report has `status`.
    bool waitForStatus(Status status) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return !paths_.empty() && paths_.back().status == status; });
    }
    std::vector<NWPath> paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<NWPath> paths_;
};

bool run(const char* command) {
    return std::system(command) == 0;
}

} // namespace

TEST(RtnetlinkPathMonitorTests, FollowsAVethLinkInAPrivateNamespace) {
    if (NWPathOverride::current())
        GTEST_SKIP() << "a path override is installed";
    if (!run("command -v ip >/dev/null 2>&1"))
        GTEST_SKIP() << "iproute2 is not installed";

    Reports reports;
    std::string skipReason;
    NWPath satisfied;
    // The namespace belongs to this thread (and what it starts: sockets, commands) only.
    std::thread worker([&] {
        if (::unshare(CLONE_NEWNET) != 0) {
            skipReason = std::string("no private network namespace: ") + std::strerror(errno);
            return;
        }
        NWPathMonitor monitor;
        monitor.setPathUpdateHandler([&](const NWPath& path) { reports.add(path); });
        monitor.start(Foundation::DispatchQueue("test.monitor"));
        EXPECT_TRUE(reports.waitForStatus(Status::unsatisfied));
        if (!run("ip link add vt0 type veth peer name vt1 2>/dev/null")) {
            skipReason = "veth links cannot be made here";
            return;
        }
        ASSERT_TRUE(run("ip addr add 10.201.0.1/24 dev vt0 && ip link set vt0 up && ip link set vt1 up && "
                        "ip route add default via 10.201.0.2 dev vt0"));
        EXPECT_TRUE(reports.waitForStatus(Status::satisfied));
        satisfied = monitor.currentPath();
        ASSERT_TRUE(run("ip link del vt0"));
        EXPECT_TRUE(reports.waitForStatus(Status::unsatisfied));
        monitor.cancel();
    });
    worker.join();
    if (!skipReason.empty())
        GTEST_SKIP() << skipReason;

    const auto paths = reports.paths();
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths.front().status, Status::unsatisfied);
    EXPECT_TRUE(paths.front().availableInterfaces.empty());
    ASSERT_EQ(satisfied.availableInterfaces.size(), 1u);
    EXPECT_EQ(satisfied.availableInterfaces[0].name, "vt0");
    EXPECT_EQ(satisfied.availableInterfaces[0].type, NWInterface::InterfaceType::wiredEthernet);
    EXPECT_TRUE(satisfied.supportsIPv4);
    // Only changes are reported: no two reports in a row are the same path.
    for (std::size_t i = 1; i < paths.size(); ++i)
        EXPECT_FALSE(paths[i] == paths[i - 1]);
}

/*
 * Checks how a network path is derived and how a monitor reports it, without touching the
 * machine's real network. RoutingSnapshot is given handmade links, addresses and default routes
 * and turns them into a path. The monitor tests install a process-wide override that plays the
 * part of the network; changes made to it pass through the monitor to a handler on the main queue,
 * where a recorder collects them. Nothing arrives until the main run loop is drained, and the
 * override has to be installed before the monitor is made.
 */
#include "Network/NWPathMonitor.h"
#include "Network/NWPathOverride.h"
#include "Network/RoutingSnapshot.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Testing/LogCapture.h"
#include "Foundation/Testing/VirtualClock.h"

#include <gtest/gtest.h>

#include <net/if.h>
#include <net/if_arp.h>
#include <sys/socket.h>

#include <linux/rtnetlink.h>

using namespace Network;
using Status = NWPath::Status;
using Type = NWInterface::InterfaceType;

namespace {

// A link counts as usable only with both flags; the "link down" case below has IFF_UP alone.
constexpr unsigned running = IFF_UP | IFF_RUNNING;

// Collects what a monitor reports on the main queue, with currentPath as the handler saw it.
struct Recorder {
    std::vector<NWPath> paths;
    std::vector<NWPath> currentPaths;

    // The handler refers to this recorder and to the monitor, so both must be alive whenever a
    // report is delivered.
    void attach(NWPathMonitor& monitor) {
        monitor.setPathUpdateHandler([this, &monitor](const NWPath& path) {
            paths.push_back(path);
            currentPaths.push_back(monitor.currentPath());
        });
    }
    // Drains the main queue first, so call this before looking at paths or currentPaths. The
    // result covers all reports since attach and is not reset between calls.
    std::vector<Status> statuses() {
        Foundation::RunLoop::main().drain();
        std::vector<Status> result;
        for (const auto& path : paths)
            result.push_back(path.status);
        return result;
    }
};

// Installs an override for the length of a scope. The destructor removes it even when an ASSERT
// leaves the test early, so later tests do not inherit it.
struct ScopedOverride {
    std::shared_ptr<NWPathOverride> override = std::make_shared<NWPathOverride>();
    ScopedOverride() { NWPathOverride::install(override); }
    ~ScopedOverride() { NWPathOverride::install(nullptr); }
};

} // namespace

TEST(RoutingSnapshotTests, PathFollowsLinksAddressesAndDefaultRoutes) {
    const RoutingSnapshot::Link lo{1, "lo", running | IFF_LOOPBACK, ARPHRD_LOOPBACK};
    const RoutingSnapshot::Link eth{2, "eth0", running, ARPHRD_ETHER};
    const RoutingSnapshot::Link wifi{3, "wlp2s0", running, ARPHRD_ETHER};
    // Addresses and default routes refer to a link by its index, here 2 for eth0.
    const RoutingSnapshot::Address ethV4{2, AF_INET, RT_SCOPE_UNIVERSE};
    const RoutingSnapshot::Address ethLinkLocal{2, AF_INET6, RT_SCOPE_LINK};
    const RoutingSnapshot::Address wifiV6{3, AF_INET6, RT_SCOPE_UNIVERSE};
    struct Case {
        const char* name;
        RoutingSnapshot snapshot;
        Status status;
        std::vector<std::string> interfaces;
        bool ipv4, ipv6;
    };
    // To be satisfied, a running link other than loopback needs an address beyond link-local scope
    // and a default route of the same family. An address without such a route still lists the
    // interface but leaves the path unsatisfied. In the last case eth0 has an IPv4 address but no
    // IPv4 route, so only IPv6 is supported, and wlp2s0 moves ahead of it because it carries the
    // route.
    const Case cases[] = {
        {"only loopback",
         {{lo}, {{1, AF_INET, RT_SCOPE_HOST}}, {{1, AF_INET}}},
         Status::unsatisfied,
         {},
         false,
         false},
        {"address, no default route", {{lo, eth}, {ethV4}, {}}, Status::unsatisfied, {"eth0"}, false, false},
        {"default route", {{lo, eth}, {ethV4}, {{2, AF_INET}}}, Status::satisfied, {"eth0"}, true, false},
        {"link down",
         {{{2, "eth0", IFF_UP, ARPHRD_ETHER}}, {ethV4}, {{2, AF_INET}}},
         Status::unsatisfied,
         {},
         false,
         false},
        {"only a link-local address",
         {{eth}, {ethLinkLocal}, {{2, AF_INET6}}},
         Status::unsatisfied,
         {},
         false,
         false},
        {"route of a family the link has no address of",
         {{eth}, {ethV4}, {{2, AF_INET6}}},
         Status::unsatisfied,
         {"eth0"},
         false,
         false},
        {"routed interface first",
         {{eth, wifi}, {ethV4, wifiV6}, {{3, AF_INET6}}},
         Status::satisfied,
         {"wlp2s0", "eth0"},
         false,
         true},
    };
    for (const auto& test : cases) {
        const NWPath path = test.snapshot.path();
        EXPECT_EQ(path.status, test.status) << test.name;
        std::vector<std::string> names;
        for (const auto& interface : path.availableInterfaces)
            names.push_back(interface.name);
        EXPECT_EQ(names, test.interfaces) << test.name;
        EXPECT_EQ(path.supportsIPv4, test.ipv4) << test.name;
        EXPECT_EQ(path.supportsIPv6, test.ipv6) << test.name;
    }
    // wifi and eth have the same hardware type and flags, so the name has to tell them apart. The
    // same goes for wwan0 and tun0.
    EXPECT_EQ(RoutingSnapshot::interfaceType(wifi), Type::wifi);
    EXPECT_EQ(RoutingSnapshot::interfaceType(eth), Type::wiredEthernet);
    EXPECT_EQ(RoutingSnapshot::interfaceType({4, "wwan0", running, ARPHRD_NONE}), Type::cellular);
    EXPECT_EQ(RoutingSnapshot::interfaceType({5, "tun0", running, ARPHRD_NONE}), Type::other);
    EXPECT_EQ(RoutingSnapshot::interfaceType(lo), Type::loopback);
}

TEST(NWPathMonitorTests, ReportsTheCurrentPathThenEveryScriptedChangeOnItsQueue) {
    ScopedOverride scripted;
    scripted.override->setStatus(Status::unsatisfied);
    NWPathMonitor monitor;
    Recorder recorder;
    recorder.attach(monitor);
    // The current path can be read before start, while the handler is first called after it.
    EXPECT_EQ(monitor.currentPath().status, Status::unsatisfied);
    monitor.start(Foundation::DispatchQueue::main());
    EXPECT_EQ(monitor.queue(), Foundation::DispatchQueue::main());
    EXPECT_EQ(recorder.statuses(), std::vector<Status>{Status::unsatisfied});

    // Three changes are queued before anything is drained. Each must be reported on its own, even
    // the repeated satisfied: scripted changes are neither merged nor filtered for duplicates.
    for (auto status : {Status::satisfied, Status::satisfied, Status::requiresConnection})
        scripted.override->setStatus(status);
    EXPECT_EQ(recorder.statuses(), (std::vector<Status>{Status::unsatisfied, Status::satisfied,
                                                        Status::satisfied, Status::requiresConnection}));
    // Inside the handler currentPath must match the path being delivered, not the newest one set.
    // During the first satisfied report the override already stands at requiresConnection.
    EXPECT_EQ(recorder.paths, recorder.currentPaths);
    EXPECT_TRUE(recorder.paths[1].usesInterfaceType(Type::wiredEthernet));

    // Nothing is reported after cancel, not even work already queued.
    scripted.override->setStatus(Status::unsatisfied);
    // The unsatisfied report set just before is still waiting in the queue, and cancel must drop
    // it. Starting again does not revive the monitor: the count stays at 4, without even a first
    // report.
    monitor.cancel();
    scripted.override->setStatus(Status::satisfied);
    EXPECT_EQ(recorder.statuses().size(), 4u);
    monitor.start(Foundation::DispatchQueue::main());
    EXPECT_EQ(recorder.statuses().size(), 4u);
}

TEST(NWPathMonitorTests, MonitorForOneInterfaceTypeIgnoresTheOthers) {
    ScopedOverride scripted;
    NWPathMonitor wifiOnly(Type::wifi);
    Recorder recorder;
    recorder.attach(wifiOnly);
    wifiOnly.start(Foundation::DispatchQueue::main());
    // Holds a Wi-Fi interface beside what pathWithStatus supplies. The monitor must pass on wlan0
    // alone; before this change it reports unsatisfied, having no Wi-Fi to offer.
    NWPath both = NWPathOverride::pathWithStatus(Status::satisfied);
    both.availableInterfaces.push_back({"wlan0", Type::wifi, 3});
    scripted.override->setPath(both);
    EXPECT_EQ(recorder.statuses(), (std::vector<Status>{Status::unsatisfied, Status::satisfied}));
    EXPECT_EQ(recorder.paths[1].availableInterfaces.size(), 1u);
    EXPECT_EQ(recorder.paths[1].availableInterfaces[0].name, "wlan0");
}

TEST(NWPathMonitorTests, EnvironmentScriptsRunOnTheCurrentClock) {
    struct Case {
        const char* text;
        bool valid;
    };
    // A script is a list of statuses separated by commas, each with an optional @ and a delay in
    // seconds. A missing or negative number, trailing text and an empty script are refused.
    const Case cases[] = {{"satisfied", true},
                          {"unsatisfied,satisfied@2.5", true},
                          {"requiresConnection", true},
                          {"online", false},
                          {"satisfied@", false},
                          {"satisfied@-1", false},
                          {"", false},
                          {"satisfied@3x", false}};
    Foundation::LogCapture log;
    for (const auto& test : cases)
        EXPECT_EQ(NWPathOverride::parseScript(test.text).has_value(), test.valid) << test.text;
    // "online" is the first refused script, so its message must also be the first one logged; the
    // valid scripts before it log nothing.
    EXPECT_NE(log.messages().front().find("\"online\" is not a status"), std::string::npos);

    auto clock = std::make_shared<Foundation::VirtualClock>();
    // Has to be in place before run, so that the script's delays are measured on the virtual
    // clock.
    Foundation::ScopedClockOverride useClock(clock);
    ScopedOverride scripted;
    // Times count from the start of the script, not from the previous step: two advances of 10
    // reach the step at 20. The first step has no time and applies at once.
    scripted.override->run(*NWPathOverride::parseScript("unsatisfied,satisfied@10,unsatisfied@20"));
    NWPathMonitor monitor;
    Recorder recorder;
    recorder.attach(monitor);
    monitor.start(Foundation::DispatchQueue::main());
    clock->advance(10);
    EXPECT_EQ(recorder.statuses(), (std::vector<Status>{Status::unsatisfied, Status::satisfied}));
    clock->advance(10);
    EXPECT_EQ(recorder.statuses().back(), Status::unsatisfied);
}

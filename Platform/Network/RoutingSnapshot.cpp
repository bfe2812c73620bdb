/*
 * Derives the app's view of the network from plain lists of links, addresses and default routes,
 * without any system call. Links that cannot carry traffic are dropped, the rest are matched with
 * routes by interface index and address family, and the result is ordered and given a status.
 */
#include "Network/RoutingSnapshot.h"

#include <net/if.h>
#include <net/if_arp.h>
#include <sys/socket.h>

#include <linux/rtnetlink.h>

#include <algorithm>

namespace Network {

NWInterface::InterfaceType RoutingSnapshot::interfaceType(const Link& link) {
    using Type = NWInterface::InterfaceType;
    if (link.arpType == ARPHRD_LOOPBACK || (link.flags & IFF_LOOPBACK) != 0)
        return Type::loopback;
    // Names are tested before the hardware type because Wi-Fi devices also report ARPHRD_ETHER:
    // "wlan0" must become wifi, while "eth0" falls through to wiredEthernet.
    const auto startsWith = [&](const char* prefix) { return link.name.rfind(prefix, 0) == 0; };
    if (startsWith("wl"))
        return Type::wifi;
    if (startsWith("ww") || startsWith("rmnet"))
        return Type::cellular;
    if (link.arpType == ARPHRD_ETHER)
        return Type::wiredEthernet;
    return Type::other;
}

NWPath RoutingSnapshot::path() const {
    NWPath result;
    struct Candidate {
        NWInterface interface;
        bool carriesDefaultRoute = false;
    };
    std::vector<Candidate> candidates;
    for (const auto& link : links) {
        const bool running = (link.flags & IFF_UP) != 0 && (link.flags & IFF_RUNNING) != 0;
        if (!running || interfaceType(link) == NWInterface::InterfaceType::loopback)
            continue;
        // Universe scope leaves out link-local addresses such as fe80::, which reach no further
        // than the link.
        const auto hasAddress = [&](int family) {
            return std::any_of(addresses.begin(), addresses.end(), [&](const Address& address) {
                return address.interfaceIndex == link.index && address.family == family &&
                       address.scope == RT_SCOPE_UNIVERSE;
            });
        };
        if (!hasAddress(AF_INET) && !hasAddress(AF_INET6))
            continue;
        Candidate candidate{{link.name, interfaceType(link), link.index}};
        for (const auto& route : defaultRoutes) {
            // Family by family: a link with default routes for both, but only a link-local IPv6
            // address, gives supportsIPv4 alone.
            if (route.interfaceIndex != link.index || !hasAddress(route.family))
                continue;
            candidate.carriesDefaultRoute = true;
            (route.family == AF_INET ? result.supportsIPv4 : result.supportsIPv6) = true;
        }
        candidates.push_back(std::move(candidate));
    }
    // Stable, so links of equal standing keep the order in which they were listed.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.carriesDefaultRoute && !b.carriesDefaultRoute;
    });
    for (auto& candidate : candidates)
        result.availableInterfaces.push_back(std::move(candidate.interface));
    const bool routed = result.supportsIPv4 || result.supportsIPv6;
    result.status = routed ? NWPath::Status::satisfied : NWPath::Status::unsatisfied;
    // No resolver is consulted; DNS simply follows from having a route.
    result.supportsDNS = routed;
    return result;
}

} // namespace Network

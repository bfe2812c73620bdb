#pragma once
// The kernel's view of the network that a path is derived from: links, their addresses and
// the default routes, as rtnetlink lists them. `path()` turns it into what the app sees.

#include "Network/NWPath.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Network {

struct RoutingSnapshot {
    struct Link {
        std::uint32_t index = 0;
        std::string name;
        unsigned flags = 0;         // IFF_* bits
        unsigned short arpType = 0; // ARPHRD_*
    };
    struct Address {
        std::uint32_t interfaceIndex = 0;
        int family = 0;          // AF_INET, AF_INET6
        unsigned char scope = 0; // RT_SCOPE_*
    };
    struct DefaultRoute {
        std::uint32_t interfaceIndex = 0;
        int family = 0;
    };

    std::vector<Link> links;
    std::vector<Address> addresses;
    std::vector<DefaultRoute> defaultRoutes;

    // Satisfied when a link that is up and running has a global address of a family for which a
    // default route leaves through it. Interfaces carrying a default route come first.
    NWPath path() const;
    // The kind of interface, from its hardware type and the kernel's naming conventions.
    static NWInterface::InterfaceType interfaceType(const Link& link);
};

} // namespace Network

#pragma once
// What the network offers right now: whether traffic can flow (status), over which interfaces
// (preferred first), and for which address families.

#include "Foundation/RawRepresentable.h"
#include "Network/NWInterface.h"

#include <vector>

namespace Network {

struct NWPath {
    enum class Status { satisfied, unsatisfied, requiresConnection };

    Status status = Status::unsatisfied;
    std::vector<NWInterface> availableInterfaces;
    bool supportsIPv4 = false;
    bool supportsIPv6 = false;
    bool supportsDNS = false;
    bool isExpensive = false;
    bool isConstrained = false;

    bool usesInterfaceType(NWInterface::InterfaceType type) const;
    bool operator==(const NWPath&) const = default;
};

} // namespace Network

template <> struct Foundation::RawValues<Network::NWPath::Status> {
    using Status = Network::NWPath::Status;
    static constexpr std::pair<Status, std::string_view> cases[] = {
        {Status::satisfied, "satisfied"},
        {Status::unsatisfied, "unsatisfied"},
        {Status::requiresConnection, "requiresConnection"},
    };
};

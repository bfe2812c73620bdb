#pragma once
// What the network offers right now: whether traffic can flow (status), over which interfaces
// (preferred first), and for which address families.

#include "Network/NWInterface.h"

#include <optional>
#include <string>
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

const char* rawValue(NWPath::Status status);
std::optional<NWPath::Status> pathStatusFromRawValue(const std::string& text);

} // namespace Network

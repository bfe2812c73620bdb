#include "Network/NWPath.h"

namespace Network {

bool NWPath::usesInterfaceType(NWInterface::InterfaceType type) const {
    // Traffic goes over the preferred interface.
    return !availableInterfaces.empty() && availableInterfaces.front().type == type;
}

const char* rawValue(NWPath::Status status) {
    switch (status) {
    case NWPath::Status::satisfied:
        return "satisfied";
    case NWPath::Status::unsatisfied:
        return "unsatisfied";
    case NWPath::Status::requiresConnection:
        return "requiresConnection";
    }
    return "unsatisfied";
}

std::optional<NWPath::Status> pathStatusFromRawValue(const std::string& text) {
    for (auto status :
         {NWPath::Status::satisfied, NWPath::Status::unsatisfied, NWPath::Status::requiresConnection})
        if (text == rawValue(status))
            return status;
    return std::nullopt;
}

} // namespace Network

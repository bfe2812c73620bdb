#include "Network/NWPath.h"

namespace Network {

bool NWPath::usesInterfaceType(NWInterface::InterfaceType type) const {
    // Traffic goes over the preferred interface.
    return !availableInterfaces.empty() && availableInterfaces.front().type == type;
}

} // namespace Network

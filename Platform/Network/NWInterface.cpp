/*
 * One table of type and text pairs serves both directions of the conversion between interface
 * types and their raw strings.
 */
#include "Network/NWInterface.h"

#include <array>
#include <utility>

namespace Network {

namespace {
using Type = NWInterface::InterfaceType;
constexpr std::array<std::pair<Type, const char*>, 5> names{{
    {Type::other, "other"},
    {Type::wifi, "wifi"},
    {Type::cellular, "cellular"},
    {Type::wiredEthernet, "wiredEthernet"},
    {Type::loopback, "loopback"},
}};
} // namespace

const char* rawValue(NWInterface::InterfaceType type) {
    for (const auto& [value, name] : names)
        if (value == type)
            return name;
    return "other";
}

// The match is exact, case included: "WiFi" gives nullopt, while "other" gives
// InterfaceType::other.
std::optional<NWInterface::InterfaceType> interfaceTypeFromRawValue(const std::string& text) {
    for (const auto& [value, name] : names)
        if (text == name)
            return value;
    return std::nullopt;
}

} // namespace Network

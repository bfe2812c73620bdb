#pragma once
// One network interface a path can use: its name, kernel index and kind.

#include <cstdint>
#include <optional>
#include <string>

namespace Network {

struct NWInterface {
    enum class InterfaceType { other, wifi, cellular, wiredEthernet, loopback };

    std::string name;
    InterfaceType type = InterfaceType::other;
    std::uint32_t index = 0;

    bool operator==(const NWInterface&) const = default;
};

const char* rawValue(NWInterface::InterfaceType type);
std::optional<NWInterface::InterfaceType> interfaceTypeFromRawValue(const std::string& text);

} // namespace Network

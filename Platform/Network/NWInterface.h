/*
 * A plain value type for an interface, with the table that ties each kind to its raw string.
 */
#pragma once
// One network interface a path can use: its name, kernel index and kind.

#include "Foundation/RawRepresentable.h"

#include <cstdint>
#include <string>

namespace Network {

struct NWInterface {
    enum class InterfaceType { other, wifi, cellular, wiredEthernet, loopback };

    std::string name;
    InterfaceType type = InterfaceType::other;
    std::uint32_t index = 0;

    // Compares name, type and index, so an interface that comes back under a new index is
    // different, and so is a path listing it.
    bool operator==(const NWInterface&) const = default;
};

} // namespace Network

template <> struct Foundation::RawValues<Network::NWInterface::InterfaceType> {
    using Type = Network::NWInterface::InterfaceType;
    static constexpr std::pair<Type, std::string_view> cases[] = {
        {Type::other, "other"},       {Type::wifi, "wifi"},
        {Type::cellular, "cellular"}, {Type::wiredEthernet, "wiredEthernet"},
        {Type::loopback, "loopback"},
    };
};

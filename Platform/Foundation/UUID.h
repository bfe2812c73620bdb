#pragma once
// Random (version 4) identifiers, written upper-case as the platform does.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Foundation {

class UUID {
public:
    UUID(); // random
    static std::optional<UUID> fromString(const std::string& text);
    std::string uuidString() const;
    bool operator==(const UUID&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

} // namespace Foundation

#pragma once
// The availability option of the find-care filter: shown by its value, sent by its code.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <optional>
#include <string>

namespace VantraCore {

enum class VTAvailability { acceptingNewPatients };

template <> struct RawValues<VTAvailability> {
    static constexpr std::pair<VTAvailability, std::string_view> cases[] = {
        {VTAvailability::acceptingNewPatients, "Accepting new patients"},
    };
};

inline std::string value(VTAvailability availability) {
    return rawValue(availability);
}
inline std::string code(VTAvailability) {
    return "newpt";
}

// The code a search sends for the availability its chip shows, if any.
inline std::optional<std::string> availabilityCode(const std::optional<std::string>& shown) {
    for (auto option : allCases<VTAvailability>())
        if (shown == value(option))
            return code(option);
    return std::nullopt;
}

} // namespace VantraCore

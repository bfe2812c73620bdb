#pragma once
// The availability option of the find-care filter: shown by its value, sent by its code.

#include "VantraCore/Utilities/RawRepresentable.h"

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

} // namespace VantraCore

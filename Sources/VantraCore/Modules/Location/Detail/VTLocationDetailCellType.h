#pragma once
// The location detail's two sections, each of one row: the contact row and the identifiers.

#include "VantraCore/Modules/Location/Detail/VTLocationDetailConstants.h"

#include <cstdint>
#include <string>

namespace VantraCore {

enum class VTLocationDetailCellType { address, details };

template <> struct RawValues<VTLocationDetailCellType> {
    static constexpr std::pair<VTLocationDetailCellType, std::int64_t> cases[] = {
        {VTLocationDetailCellType::address, 0},
        {VTLocationDetailCellType::details, 1},
    };
};

// The section's header text.
inline std::string title(VTLocationDetailCellType type) {
    return localized(type == VTLocationDetailCellType::address ? VTLocationDetailConstants::contact
                                                               : VTLocationDetailConstants::locationDetails);
}

} // namespace VantraCore

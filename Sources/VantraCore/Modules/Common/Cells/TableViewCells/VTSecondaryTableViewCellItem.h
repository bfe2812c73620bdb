#pragma once
// One title-and-value line of the profile screen, as a secondary list row shows it.

#include <string>

namespace VantraCore {

struct VTSecondaryTableViewCellItem {
    std::string title;
    std::string value;
};

} // namespace VantraCore

#pragma once
// One chosen filter value: the code the search sends, the text its chip shows, and the section
// it was chosen from. Equal when code, display and section kind are equal.

#include "VantraCore/Modules/FindCare/Filter/VTFilterSection.h"

#include <string>

namespace VantraCore {

struct VTFindCareFilter {
    std::string code;
    std::string display;
    VTFilterSection type;

    bool operator==(const VTFindCareFilter& other) const = default;
};

} // namespace VantraCore

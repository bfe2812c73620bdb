#pragma once
// One chosen filter value: the code the search sends, the text its chip shows, and the section
// it was chosen from. Equal when code, display and section kind are equal.

#include "VantraCore/Modules/FindCare/Filter/VTFilterSection.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace VantraCore {

struct VTFindCareFilter {
    std::string code;
    std::string display;
    VTFilterSection type;

    bool operator==(const VTFindCareFilter& other) const = default;
};

// The filters shown as chips: all but the distance, which has no chip.
inline std::vector<VTFindCareFilter> chipFilters(const std::vector<VTFindCareFilter>& filters) {
    std::vector<VTFindCareFilter> chips;
    for (const auto& filter : filters)
        if (!(filter.type == VTFilterSection::distance()))
            chips.push_back(filter);
    return chips;
}

// The filters left once a chip is removed: every filter with that chip's code goes.
inline std::vector<VTFindCareFilter> filtersWithoutChip(std::vector<VTFindCareFilter> filters,
                                                        const VTFindCareFilter& chip) {
    std::erase_if(filters, [&](const auto& filter) { return filter.code == chip.code; });
    return filters;
}

} // namespace VantraCore

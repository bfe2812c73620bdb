#pragma once
// What the search table shows: the top results of all three searches, or one search's full list.
// The raw value is the chip's position in the category bar.

#include "VantraCore/Modules/FindCare/Search/VTFindCareConstants.h"

#include <cstdint>

namespace VantraCore {

enum class VTFindCareCategory { topResults, speciality, provider, location };

template <> struct RawValues<VTFindCareCategory> {
    static constexpr std::pair<VTFindCareCategory, std::int64_t> cases[] = {
        {VTFindCareCategory::topResults, 0},
        {VTFindCareCategory::speciality, 1},
        {VTFindCareCategory::provider, 2},
        {VTFindCareCategory::location, 3},
    };
};

// The chip's text.
inline std::string display(VTFindCareCategory category) {
    switch (category) {
    case VTFindCareCategory::topResults:
        return localized(VTFindCareConstants::topResults);
    case VTFindCareCategory::speciality:
        return localized(VTFindCareConstants::speciality);
    case VTFindCareCategory::provider:
        return localized(VTFindCareConstants::provider);
    case VTFindCareCategory::location:
        break;
    }
    return localized(VTFindCareConstants::location);
}

} // namespace VantraCore

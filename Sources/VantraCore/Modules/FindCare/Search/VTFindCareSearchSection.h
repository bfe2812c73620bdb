/*
 * Gives each top-results section a number, a heading and a footer text. The view model turns a
 * table section into an enumerator through the raw value, then asks title() and footerTitle() for
 * the words. Both look up their text on each call and store nothing.
 */
#pragma once
// The three sections of the top results, in table order, each with its heading and the text of
// its see-all footer.

#include "VantraCore/Modules/FindCare/Search/VTFindCareConstants.h"

#include <cstdint>

namespace VantraCore {

enum class VTFindCareSearchSection { speciality, providers, location };

// The raw value is the table's section number, so changing one moves that section: section 1 is
// providers, and 3 matches none.
template <> struct RawValues<VTFindCareSearchSection> {
    static constexpr std::pair<VTFindCareSearchSection, std::int64_t> cases[] = {
        {VTFindCareSearchSection::speciality, 0},
        {VTFindCareSearchSection::providers, 1},
        {VTFindCareSearchSection::location, 2},
    };
};

inline std::string title(VTFindCareSearchSection section) {
    switch (section) {
    case VTFindCareSearchSection::speciality:
        return localized(VTFindCareConstants::speciality);
    case VTFindCareSearchSection::providers:
        return localized(VTFindCareConstants::provider);
    case VTFindCareSearchSection::location:
        break;
    }
    // Location leaves the switch and lands here, so every path returns without a default case.
    return localized(VTFindCareConstants::location);
}

inline std::string footerTitle(VTFindCareSearchSection section) {
    switch (section) {
    case VTFindCareSearchSection::speciality:
        return localized(VTFindCareConstants::seeAllSpecialityResults);
    case VTFindCareSearchSection::providers:
        return localized(VTFindCareConstants::seeAllProvidersResults);
    case VTFindCareSearchSection::location:
        break;
    }
    return localized(VTFindCareConstants::seeAllLocationsResults);
}

} // namespace VantraCore

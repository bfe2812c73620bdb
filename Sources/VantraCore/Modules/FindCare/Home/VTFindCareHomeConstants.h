/*
 * Ties the home's location prompt to its localization key, so that localized() accepts the enum
 * case directly.
 */
#pragma once
// Texts of the find-care home.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTFindCareHomeConstants { selectYourLocation };

template <> struct RawValues<VTFindCareHomeConstants> {
    static constexpr std::pair<VTFindCareHomeConstants, std::string_view> cases[] = {
        {VTFindCareHomeConstants::selectYourLocation, "PLEASE_SELECT_YOUR_CURR_LOC"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTFindCareHomeConstants> = true;

} // namespace VantraCore

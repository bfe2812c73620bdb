#pragma once
// VoiceOver hints of the find-care filter screen; the shared selection controls (drop-down rows,
// check-box and selection rows) read the selected and unselected hints from here too.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTFindCareFilterAccessibilityConstants {
    selectedAH,
    unselectedAH,
    editButtonAH,
    cancelButtonAH,
    applyButtonAH
};

template <> struct RawValues<VTFindCareFilterAccessibilityConstants> {
    static constexpr std::pair<VTFindCareFilterAccessibilityConstants, std::string_view> cases[] = {
        {VTFindCareFilterAccessibilityConstants::selectedAH, "SELECTED_AH"},
        {VTFindCareFilterAccessibilityConstants::unselectedAH, "UNSELECTED_AH"},
        {VTFindCareFilterAccessibilityConstants::editButtonAH, "EDIT_BUTTON_AH"},
        {VTFindCareFilterAccessibilityConstants::cancelButtonAH, "CANCEL_BUTTON_AH"},
        {VTFindCareFilterAccessibilityConstants::applyButtonAH, "APPLY_BUTTON_AH"},
    };
};
template <>
inline constexpr bool conformsToLocalizableAccessibility<VTFindCareFilterAccessibilityConstants> = true;

} // namespace VantraCore

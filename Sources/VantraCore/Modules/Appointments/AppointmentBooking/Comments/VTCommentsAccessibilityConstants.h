#pragma once
// VoiceOver keys of the notes editor; the Done hint is a format taking the placeholder text.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTCommentsAccessibilityConstants { doneButtonAH };

template <> struct RawValues<VTCommentsAccessibilityConstants> {
    static constexpr std::pair<VTCommentsAccessibilityConstants, std::string_view> cases[] = {
        {VTCommentsAccessibilityConstants::doneButtonAH, "DONE_BUTTON_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<VTCommentsAccessibilityConstants> = true;

} // namespace VantraCore

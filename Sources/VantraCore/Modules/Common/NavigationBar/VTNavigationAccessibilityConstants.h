/*
 * Ties the booking bar's two button hints to their localization keys, which VTNavigationBar looks
 * up through localized() while it is being built.
 */
#pragma once
// VoiceOver hints of the booking bar's buttons.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTNavigationAccessibilityConstants { backButtonAH, cancelButtonAH };

// The compiler does not check this table against the enum, so a new case needs its row added here
// by hand.
template <> struct RawValues<VTNavigationAccessibilityConstants> {
    static constexpr std::pair<VTNavigationAccessibilityConstants, std::string_view> cases[] = {
        {VTNavigationAccessibilityConstants::backButtonAH, "BACK_BUTTON_AH"},
        {VTNavigationAccessibilityConstants::cancelButtonAH, "CANCEL_SCHEDULE_AH"},
    };
};
template <>
inline constexpr bool conformsToLocalizableAccessibility<VTNavigationAccessibilityConstants> = true;

} // namespace VantraCore

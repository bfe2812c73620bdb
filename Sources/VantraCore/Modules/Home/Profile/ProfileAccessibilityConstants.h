/*
 * Ties the profile's one VoiceOver text to its key: the RawValues table pairs the case with its
 * string, and the flag marks the enum for accessibility lookups through localized().
 */
#pragma once
// VoiceOver keys of the profile screen.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class ProfileAccessibilityConstants { logoutButtonAH };

template <> struct RawValues<ProfileAccessibilityConstants> {
    static constexpr std::pair<ProfileAccessibilityConstants, std::string_view> cases[] = {
        {ProfileAccessibilityConstants::logoutButtonAH, "LOGOUT_BUTTON_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<ProfileAccessibilityConstants> = true;

} // namespace VantraCore

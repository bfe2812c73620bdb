/*
 * Pairs each enumerator with its string key through a RawValues specialisation and opts the enum
 * in to the accessibility lookup by setting a trait to true.
 */
#pragma once
// The sign-in screen's VoiceOver hints.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTLoginAccessibilityConstants {
    signUpButtonAH,
    logInButtonAH,
    termsServicesButtonAH,
    versionLabelAH
};

template <> struct RawValues<VTLoginAccessibilityConstants> {
    // A new enumerator needs its own row here; the compiler does not report a missing one.
    static constexpr std::pair<VTLoginAccessibilityConstants, std::string_view> cases[] = {
        {VTLoginAccessibilityConstants::signUpButtonAH, "SIGNUP_BUTTON_AH"},
        {VTLoginAccessibilityConstants::logInButtonAH, "LOGIN_BUTTON_AH"},
        {VTLoginAccessibilityConstants::termsServicesButtonAH, "TERMS_SERVICES_BUTTON_AH"},
        {VTLoginAccessibilityConstants::versionLabelAH, "VERSION_LABEL_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<VTLoginAccessibilityConstants> = true;

} // namespace VantraCore

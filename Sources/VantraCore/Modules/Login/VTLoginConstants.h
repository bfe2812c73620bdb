#pragma once
// The sign-in screen's localisation keys: the titles of its three buttons.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTLoginConstants { signUp, logIn, termsServices };

template <> struct RawValues<VTLoginConstants> {
    static constexpr std::pair<VTLoginConstants, std::string_view> cases[] = {
        {VTLoginConstants::signUp, "SIGN_UP"},
        {VTLoginConstants::logIn, "LOG_IN"},
        {VTLoginConstants::termsServices, "TERMS_SERVICES"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTLoginConstants> = true;

} // namespace VantraCore

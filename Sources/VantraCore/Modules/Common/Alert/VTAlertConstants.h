#pragma once
// The alert texts' keys: the generic error alert's title and message, and the button titles
// callers use.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTAlertConstants { error, defaultMessage, ok, yes, no };

template <> struct RawValues<VTAlertConstants> {
    static constexpr std::pair<VTAlertConstants, std::string_view> cases[] = {
        {VTAlertConstants::error, "ERROR"}, {VTAlertConstants::defaultMessage, "DEFAULT_ERROR"},
        {VTAlertConstants::ok, "OK"},       {VTAlertConstants::yes, "YES"},
        {VTAlertConstants::no, "NO"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTAlertConstants> = true;

} // namespace VantraCore

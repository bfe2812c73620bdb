#pragma once
// The environment list's own texts: its heading, navigation title and the start of the
// confirmation message.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTEnvironmenntListConstants { headerTitle, navigationHeaderTitle, confirmation };

template <> struct RawValues<VTEnvironmenntListConstants> {
    static constexpr std::pair<VTEnvironmenntListConstants, std::string_view> cases[] = {
        {VTEnvironmenntListConstants::headerTitle, "ENVIRONMENT_TYPE_HEADER"},
        {VTEnvironmenntListConstants::navigationHeaderTitle, "ENVIRONMENT_NAVIGATION_HEADER"},
        {VTEnvironmenntListConstants::confirmation, "ENVIRONMENT_CONFIRMATION"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTEnvironmenntListConstants> = true;

} // namespace VantraCore

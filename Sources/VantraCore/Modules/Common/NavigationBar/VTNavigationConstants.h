/*
 * Holds the booking bar's one visible fixed text, the cancel button's title, as a localization key
 * that VTNavigationBar resolves when it creates that button.
 */
#pragma once
// Visible texts of the booking bar.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTNavigationConstants { cancel };

template <> struct RawValues<VTNavigationConstants> {
    static constexpr std::pair<VTNavigationConstants, std::string_view> cases[] = {
        {VTNavigationConstants::cancel, "CANCEL"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTNavigationConstants> = true;

} // namespace VantraCore

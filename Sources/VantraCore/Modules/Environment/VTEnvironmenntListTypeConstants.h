/*
 * Gives each environment case a string and marks the enum as localizable, so its cases can be
 * passed to the shared localization helpers.
 */
#pragma once
// The display names of the environments in the environment list.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTEnvironmenntListTypeConstants { prod, dev, test };

template <> struct RawValues<VTEnvironmenntListTypeConstants> {
    // A case added to the enum needs its own pair here.
    static constexpr std::pair<VTEnvironmenntListTypeConstants, std::string_view> cases[] = {
        {VTEnvironmenntListTypeConstants::prod, "PRODUCTION"},
        {VTEnvironmenntListTypeConstants::dev, "DEVELOPMENT"},
        {VTEnvironmenntListTypeConstants::test, "TEST"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTEnvironmenntListTypeConstants> = true;

} // namespace VantraCore

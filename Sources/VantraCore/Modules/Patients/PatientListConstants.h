/*
 * Pairs the enum's single case with its raw string and marks the enum as localisable, so
 * localized() can produce the screen's title from it.
 */
#pragma once
// The patient list's localisation keys.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class PatientListConstants { patients };

template <> struct RawValues<PatientListConstants> {
    static constexpr std::pair<PatientListConstants, std::string_view> cases[] = {
        {PatientListConstants::patients, "PATIENTS"},
    };
};
template <> inline constexpr bool conformsToLocalizable<PatientListConstants> = true;

} // namespace VantraCore

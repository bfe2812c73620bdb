/*
 * Gives the patient list's accessibility hint its string key and marks the enum as localizable, so
 * that generic lookup code accepts its case; a new case needs its own row.
 */
#pragma once
// The patient list's VoiceOver keys.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class PatientListAccessibilityConstants { selectPatientAH };

template <> struct RawValues<PatientListAccessibilityConstants> {
    static constexpr std::pair<PatientListAccessibilityConstants, std::string_view> cases[] = {
        {PatientListAccessibilityConstants::selectPatientAH, "SELECT_PATIENT_AH"},
    };
};
template <>
inline constexpr bool conformsToLocalizableAccessibility<PatientListAccessibilityConstants> = true;

} // namespace VantraCore

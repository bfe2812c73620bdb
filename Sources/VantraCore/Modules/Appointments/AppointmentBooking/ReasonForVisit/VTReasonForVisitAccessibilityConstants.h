#pragma once
// VoiceOver keys of the reason-for-visit step; its row hint is shared by every list of icon-row
// cards.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTReasonForVisitAccessibilityConstants { reasonTapAH };

template <> struct RawValues<VTReasonForVisitAccessibilityConstants> {
    static constexpr std::pair<VTReasonForVisitAccessibilityConstants, std::string_view> cases[] = {
        {VTReasonForVisitAccessibilityConstants::reasonTapAH, "SECTION_REASON_FOR_VISIT_AH"},
    };
};
template <>
inline constexpr bool conformsToLocalizableAccessibility<VTReasonForVisitAccessibilityConstants> = true;

} // namespace VantraCore

/*
 * Maps the enum to localization keys through RawValues and marks it as localizable, so code refers
 * to enumerators instead of raw strings.
 */
#pragma once
// Text keys of the reason-for-visit step.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTReasonForVisitConstants { headerTitle };

// An enumerator added above needs a matching row here.
template <> struct RawValues<VTReasonForVisitConstants> {
    static constexpr std::pair<VTReasonForVisitConstants, std::string_view> cases[] = {
        {VTReasonForVisitConstants::headerTitle, "REASON_FOR_VISIT_HEADER"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTReasonForVisitConstants> = true;

} // namespace VantraCore

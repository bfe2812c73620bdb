#pragma once
// The speciality page's localisation keys, all shown by its section header.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTSpecialityDetailConstant { allProviders, filter };

template <> struct RawValues<VTSpecialityDetailConstant> {
    static constexpr std::pair<VTSpecialityDetailConstant, std::string_view> cases[] = {
        {VTSpecialityDetailConstant::allProviders, "ALL_PROVIDERS"},
        {VTSpecialityDetailConstant::filter, "FILTER"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTSpecialityDetailConstant> = true;

} // namespace VantraCore

#pragma once
// Layout heights shared by the find-care search screens and the provider row, in points.

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

enum class VTFindCareConstraintConstants { headerViewHeight, footerViewHeight, seperatorHeight };

template <> struct RawValues<VTFindCareConstraintConstants> {
    static constexpr std::pair<VTFindCareConstraintConstants, double> cases[] = {
        {VTFindCareConstraintConstants::headerViewHeight, 50},
        {VTFindCareConstraintConstants::footerViewHeight, 60},
        {VTFindCareConstraintConstants::seperatorHeight, 0.5},
    };
};

} // namespace VantraCore

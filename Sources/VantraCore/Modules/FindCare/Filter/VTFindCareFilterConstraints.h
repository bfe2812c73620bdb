#pragma once
// The option row's separator height and the border width of the distance box and its list.

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

enum class VTFindCareFilterConstraints { separatorViewHeight, distanceStackViewBorderWidth };

template <> struct RawValues<VTFindCareFilterConstraints> {
    static constexpr std::pair<VTFindCareFilterConstraints, double> cases[] = {
        {VTFindCareFilterConstraints::separatorViewHeight, 0.5},
        {VTFindCareFilterConstraints::distanceStackViewBorderWidth, 1.0},
    };
};

} // namespace VantraCore

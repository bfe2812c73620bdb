#pragma once
// Layout constants of the home dashboard. The section headers size themselves; this height is
// what they come to with one line of title.

#include "UIKit/CGFloat.h"

namespace VantraCore::HomeConstraints {

inline constexpr UIKit::CGFloat tableviewSectionHeaderHeight = 46;

} // namespace VantraCore::HomeConstraints

#pragma once
// The four appearances a colour can be resolved under: light, light with high contrast, dark,
// dark with high contrast, in that order. Built once and kept for the process.

#include "UIKit/UITraitCollection.h"

#include <vector>

namespace PlinthUI {

const std::vector<UIKit::UITraitCollection>& allColorSpaces();

} // namespace PlinthUI

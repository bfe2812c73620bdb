#pragma once
// A plain font for a style, for places that take a UIFont (bar appearances): the face named
// "<family>-<weight case name in lower case>" ("SFPro-medium") at the style's size, without
// Dynamic Type, line height or Bold Text; nullptr when no installed face has that exact name,
// and callers pick a system font themselves.

#include "Typorum/Typography/Typography.h"

#include <memory>

namespace UIKit {
class UIFont;
}

namespace VantraCore {

std::shared_ptr<UIKit::UIFont> font(const Typorum::Typography& typography);

} // namespace VantraCore

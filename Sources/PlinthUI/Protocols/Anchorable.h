#pragma once
// Anything that offers layout anchors, so a view is pinned to another view, its superview or a
// layout guide (safe area, margins) with the same call. Views and layout guides both conform:
// the UIKit layer gives them the ten anchors through their common base.

#include "UIKit/LayoutItem.h"

namespace PlinthUI {

using Anchorable = UIKit::LayoutItem;

} // namespace PlinthUI

#pragma once
// A text picture of a view tree for layout tests: one line per view, indented by depth, with
// its type, accessibility identifier, frame and hidden state.

#include <string>

namespace UIKit {

class UIView;

// "UIView 'root' {{0, 0}, {390, 844}}\n  UILabel 'title' {{16, 47}, {358, 20}} hidden\n…"
std::string dumpViewTree(const UIView& root);

} // namespace UIKit

#pragma once
// Which views have layout work in or under them (a pending layoutSubviews, an engine with
// something to solve), so that a layout pass walks only those branches of the tree. Marking a
// view marks its ancestors up to the first one already marked, so every marked view's
// ancestors are marked too; a pass unmarks a view once nothing is left to do in or under it.
// A class of static members only so that it can hold the key to the view's mark.

namespace UIKit {

class UIView;

class LayoutBranch {
public:
    LayoutBranch() = delete;
    static void mark(const UIView& view);
    static bool isMarked(const UIView& view);
    static void setMarked(const UIView& view, bool marked);
};

} // namespace UIKit

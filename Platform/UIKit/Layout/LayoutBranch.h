#pragma once
// Which views have layout work in or under them (a pending layoutSubviews, an engine with
// something to solve), so that a layout pass walks only those branches of the tree. Marking a
// view marks its ancestors up to the first one already marked, so every marked view's
// ancestors are marked too; a pass unmarks a view once nothing is left to do in or under it.

namespace UIKit {

class UIView;

namespace LayoutBranch {

void mark(const UIView& view);
bool isMarked(const UIView& view);
void setMarked(const UIView& view, bool marked);
// The view is going away.
void forget(const UIView& view);

} // namespace LayoutBranch

} // namespace UIKit

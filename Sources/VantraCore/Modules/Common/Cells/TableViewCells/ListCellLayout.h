#pragma once
// What the primary and secondary list rows share: their look once built (no highlight, clear
// background) and the hairline under their content.

#include <memory>

namespace UIKit {
class UITableViewCell;
class UIView;
} // namespace UIKit

namespace VantraCore {

// A 0.5-point line on the content view's bottom edge, as wide as `content`.
void constrainListCellSeparator(const std::shared_ptr<UIKit::UIView>& separator,
                                const std::shared_ptr<UIKit::UIView>& content, UIKit::UITableViewCell& cell);
void applyListCellLook(UIKit::UITableViewCell& cell);

} // namespace VantraCore

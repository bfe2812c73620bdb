/*
 * Sizes a table's header and footer views with a temporary Auto Layout pass, and supplies a blank
 * cell and a reload with a completion. The two layout functions share one measuring helper, which
 * changes the view's frame before the view is assigned back to the table.
 */
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"

#include "UIKit/NSLayoutConstraint.h"

namespace VantraCore {

namespace {

// Fixes the view's width while it measures the height its content needs at that width.
void fitHeight(const std::shared_ptr<UIKit::UIView>& view) {
    // Off while measuring: constraints derived from the old frame would fix the old height and
    // compete with the content's own.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    const UIKit::CGFloat width = view->bounds().width();
    auto widthConstraint = view->widthAnchor().constraintEqualToConstant(width);
    view->addConstraint(widthConstraint);
    view->setNeedsLayout();
    view->layoutIfNeeded();
    const UIKit::CGFloat height = view->systemLayoutSizeFitting(UIKit::layoutFittingCompressedSize).height;
    const auto frame = view->frame();
    // Only the height changes: a 320-point wide view whose content needs 90 points becomes 320 ×
    // 90 at the same origin.
    view->setFrame({frame.origin, {frame.width(), height}});
    // Left in place, this constraint would hold the old width after the table is resized.
    view->removeConstraint(widthConstraint);
    view->setTranslatesAutoresizingMaskIntoConstraints(true);
}

} // namespace

void layoutTableHeaderView(UIKit::UITableView& table) {
    auto header = table.tableHeaderView();
    if (!header)
        return;
    fitHeight(header);
    table.setTableHeaderView(header);
}

void layoutTableFooterView(UIKit::UITableView& table) {
    auto footer = table.tableFooterView();
    if (!footer)
        return;
    fitHeight(footer);
    table.setTableFooterView(footer);
}

std::shared_ptr<UIKit::UITableViewCell> emptyCell() {
    return UIKit::make<UIKit::UITableViewCell>(UIKit::UITableViewCell::CellStyle::default_, "");
}

void reloadData(UIKit::UITableView& table, std::function<void()> completion) {
    UIKit::UIView::animate(
        0, [&table] { table.reloadData(); },
        [completion = std::move(completion)](bool) {
            // An empty `completion` is allowed; the reload still runs.
            if (completion)
                completion();
        });
}

} // namespace VantraCore

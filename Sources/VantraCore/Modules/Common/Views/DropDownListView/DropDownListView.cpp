/*
 * Runs a single-choice list on a table view that it creates itself and serves as data source and
 * delegate. setItems() and setSelectedIndex() store the new state and reload the table, which then
 * asks for its rows again. A tap takes the same path before the delegate hears of it.
 */
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListViewDataSource.h"
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListViewDelegate.h"
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListViewTableCell.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"

namespace VantraCore {

using namespace UIKit;

DropDownListView::DropDownListView(CGRect frame) : UIView(frame) {}

void DropDownListView::build() {
    UIView::build();
    addSubview(tableView());
    PlinthUI::constrainEdges(tableView());
    // The cell type has to be registered before cellForRowAt() can dequeue it.
    registerCell<DropDownListViewTableCell>(*tableView());
}

// Creates the table on first use, so the setters work before build() too. It must not be called
// from the constructor, because sharedFromThis() needs an object that already has a shared owner.
const std::shared_ptr<UITableView>& DropDownListView::tableView() {
    if (!tableView_) {
        tableView_ = IOComponent::createTableView(
            UITableView::Style::plain, UIColor::clear(), Spacing::Vertical::extraExtraLarge,
            UITableView::automaticDimension, false, false, UITableViewCell::SeparatorStyle::none);
        auto self = std::static_pointer_cast<DropDownListView>(sharedFromThis());
        tableView_->setDelegate(self);
        tableView_->setDataSource(self);
    }
    return tableView_;
}

void DropDownListView::setItems(Items items) {
    items_ = std::move(items);
    tableView()->reloadData();
}

void DropDownListView::setSelectedIndex(std::optional<std::int64_t> index) {
    selectedIndex_ = index;
    tableView()->reloadData();
}

std::int64_t DropDownListView::numberOfRowsInSection(UITableView&, std::int64_t) {
    return std::int64_t(items_.size());
}

std::shared_ptr<UITableViewCell> DropDownListView::cellForRowAt(UITableView& table,
                                                                const Foundation::IndexPath& indexPath) {
    const auto* item = elementAt(items_, indexPath.row());
    // Covers both a row outside the list and a null entry; the table still gets a cell.
    if (!item || !*item)
        return emptyCell();
    auto cell = dequeueReusableCell<DropDownListViewTableCell>(table, indexPath);
    // An empty selectedIndex_ equals no row, so nothing is checked; with an index of 2, only row 2
    // is.
    cell->setup(**item, selectedIndex_ == indexPath.row());
    return cell;
}

void DropDownListView::didSelectRowAt(UITableView&, const Foundation::IndexPath& indexPath) {
    const auto* item = elementAt(items_, indexPath.row());
    if (!item)
        return;
    // A copy of the shared pointer, not the pointer into items_: the delegate may call setItems()
    // and replace the vector while the item is still in use.
    const auto chosen = *item;
    // Selecting before notifying lets the delegate read the new index, or clear it, without being
    // overwritten afterwards. Tapping the selected row again reports it again.
    setSelectedIndex(indexPath.row());
    if (auto owner = delegate())
        owner->didSelectItem(*this, chosen);
}

} // namespace VantraCore

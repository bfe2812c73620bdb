#pragma once
// Table views register and dequeue their cells, headers and footers by type alone (under the
// type's name), size their header and footer views to their content, and reload with a
// completion. A dequeue that yields no view of the type is a programming error and stops the
// program.

#include "Foundation/FatalError.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Utilities/Extensions/ReuseIdentifier.h"

#include <functional>
#include <memory>

namespace VantraCore {

// register(cell:) and register(headerFooterView:).
template <class Cell> void registerCell(UIKit::UITableView& table) {
    table.registerCell<Cell>(reuseIndentifier<Cell>());
}
template <class View> void registerHeaderFooterView(UIKit::UITableView& table) {
    table.registerHeaderFooterView<View>(reuseIndentifier<View>());
}

// A name with no registration at all is refused by the table itself.
template <class Cell>
std::shared_ptr<Cell> dequeueReusableCell(UIKit::UITableView& table, const Foundation::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(reuseIndentifier<Cell>(), indexPath));
    if (!cell)
        Foundation::fatalError("Failed to dequeue cell.");
    return cell;
}

// Headers too stop with the footer message when nothing (or another type) is registered.
template <class View> std::shared_ptr<View> dequeueReusableHeaderFooterView(UIKit::UITableView& table) {
    auto view =
        std::dynamic_pointer_cast<View>(table.dequeueReusableHeaderFooterView(reuseIndentifier<View>()));
    if (!view)
        Foundation::fatalError("Failed to dequeue footer view.");
    return view;
}

// Measures the header (footer) view at its current width, gives it the height its content needs
// and assigns it again so the table takes that height. Nothing without such a view.
void layoutTableHeaderView(UIKit::UITableView& table);
void layoutTableFooterView(UIKit::UITableView& table);

// What a row that is gone shows (its list changed before the table asked): a blank cell, never
// another row's data.
std::shared_ptr<UIKit::UITableViewCell> emptyCell();

// Reloads, then calls `completion` once on a later main-queue turn, after the reload is done.
void reloadData(UIKit::UITableView& table, std::function<void()> completion);

} // namespace VantraCore

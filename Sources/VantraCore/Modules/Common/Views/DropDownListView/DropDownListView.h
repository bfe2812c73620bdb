#pragma once
// A single-choice list: one plain row per item, the selected one checked and in a heavier style.
// A tap selects its row and hands the item to the delegate; only the owner clears the selection.

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace UIKit {
class UITableView;
}

namespace VantraCore {

class DropDownListViewDataSource;
class DropDownListViewDelegate;

class DropDownListView : public UIKit::UIView,
                         public UIKit::UITableViewDataSource,
                         public UIKit::UITableViewDelegate {
public:
    using Items = std::vector<std::shared_ptr<DropDownListViewDataSource>>;

    explicit DropDownListView(UIKit::CGRect frame = {});
    void build() override;

    const Items& items() const { return items_; }
    // Reloads; the selected index stays as it was.
    void setItems(Items items);
    const std::optional<std::int64_t>& selectedIndex() const { return selectedIndex_; }
    // Reloads, also for the same value. An index past the end checks no row.
    void setSelectedIndex(std::optional<std::int64_t> index);
    std::shared_ptr<DropDownListViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<DropDownListViewDelegate>& delegate) { delegate_ = delegate; }

    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    const std::shared_ptr<UIKit::UITableView>& tableView();

    std::shared_ptr<UIKit::UITableView> tableView_;
    Items items_;
    std::optional<std::int64_t> selectedIndex_;
    std::weak_ptr<DropDownListViewDelegate> delegate_;
};

} // namespace VantraCore

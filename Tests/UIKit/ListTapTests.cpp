// Taps through the test driver on the text of a table row or a collection item reach the
// delegate's selection notice with the row's index path, the way a person selects one.

#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using Foundation::IndexPath;

// Gives section first, then row: "Row 1.2" is row 2 of section 1. IndexPath's constructor takes
// them the other way round.
std::string title(const IndexPath& path) {
    return "Row " + std::to_string(path.section()) + "." + std::to_string(path.row());
}

// Serves as data source and delegate in one object and records selections in the order they
// arrive.
class TableRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<IndexPath> selected;
    std::int64_t numberOfSections(UITableView&) override { return 2; }
    std::int64_t numberOfRowsInSection(UITableView&, std::int64_t) override { return 3; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, const IndexPath& path) override {
        auto cell = table.dequeueReusableCell("row", path);
        cell->textLabel()->setText(title(path));
        // Gives the test a second way to find a cell, by identifier instead of by visible text.
        cell->setAccessibilityIdentifier("cell." + title(path));
        return cell;
    }
    void didSelectRowAt(UITableView&, const IndexPath& path) override { selected.push_back(path); }
};

TEST(ListTapTest, TappingATableRowSelectsItThroughTheDelegate) {
    auto rows = std::make_shared<TableRows>();
    auto table = make<UITableView>(CGRect{0, 0, 320, 480}, UITableView::Style::grouped);
    table->registerCell<UITableViewCell>("row");
    // Two headers and six rows take 2 * 30 + 6 * 44 = 324 points, which fits the 480-point height,
    // so the tapped rows need no scrolling.
    table->setRowHeight(44);
    table->setSectionHeaderHeight(30);
    table->setDataSource(rows);
    table->setDelegate(rows);
    TestDriver driver(table);
    driver.runLoop();

    ASSERT_TRUE(driver.tapText("Row 1.2"));
    ASSERT_TRUE(driver.tap("cell.Row 0.1"));
    // Order matters here: the tap by text came first, the tap by identifier second. IndexPath(2,
    // 1) is row 2 of section 1.
    EXPECT_EQ(rows->selected, (std::vector<IndexPath>{IndexPath(2, 1), IndexPath(1, 0)}));
    // The second selection replaces the first, so only the last tapped row is reported.
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(1, 0));
    EXPECT_TRUE(table->cellForRow(IndexPath(1, 0))->isSelected());

    // A table that takes no selection tells nobody.
    table->setAllowsSelection(false);
    // The tap itself still succeeds, as the text is found and touched; only the notice is absent,
    // so the count stays at 2.
    ASSERT_TRUE(driver.tapText("Row 0.0"));
    EXPECT_EQ(rows->selected.size(), 2u);
}

class LabelCell : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    // The base class builds first, before its content view is used to hold the label.
    void build() override {
        UICollectionViewCell::build();
        label = UIKit::make<UILabel>(contentView()->bounds());
        contentView()->addSubview(label);
    }
    std::shared_ptr<UILabel> label;
};

class Items : public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    std::vector<IndexPath> selected;
    std::int64_t numberOfItemsInSection(UICollectionView&, std::int64_t) override { return 6; }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view,
                                                        const IndexPath& path) override {
        // The cast is unchecked, so it relies on LabelCell being the class registered under
        // "item".
        auto cell = std::static_pointer_cast<LabelCell>(view.dequeueReusableCell("item", path));
        // Set on every call, because a reused cell may still carry another item's text.
        cell->label->setText("Item " + std::to_string(path.item()));
        return cell;
    }
    void didSelectItemAt(UICollectionView&, const IndexPath& path) override { selected.push_back(path); }
};

TEST(ListTapTest, TappingACollectionItemSelectsItThroughTheDelegate) {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    // Three items of 100 with two default gaps of 10 fill the 320-point line exactly, so item 4
    // sits in the middle of the second line. A tap there would expose a mix-up of line and column.
    layout->setItemSize({100, 50});
    auto items = std::make_shared<Items>();
    auto view = make<UICollectionView>(CGRect{0, 0, 320, 480}, layout);
    view->registerCell<LabelCell>("item");
    view->setDataSource(items);
    view->setDelegate(items);
    TestDriver driver(view);
    driver.runLoop();

    ASSERT_TRUE(driver.tapText("Item 4"));
    EXPECT_EQ(items->selected, (std::vector<IndexPath>{IndexPath(4, 0)}));
}

} // namespace

// Table views: self-sizing rows and headers from estimates, only rows in view having cells,
// reuse, collapsed headers, reload (keeping heights and the place in view), updates, scrolling
// to a row and selection.

#include "ListTestCells.h"
#include "UIKit/Animation/UIViewAnimation.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UITableView.h"

#include <cfloat>
#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using Foundation::IndexPath;
using UIKitTest::TextHeader;
using UIKitTest::TextTableCell;

// Rows of section s, row r carry text lengths[s][r]; section 0 has a self-sizing header, section 1
// a collapsed one (0) and a footer of the least normal magnitude.
class Source : public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<std::vector<double>> lengths;
    double headerLength = 500;
    std::vector<std::string> events;
    std::int64_t numberOfSections(UITableView&) override { return std::int64_t(lengths.size()); }
    std::int64_t numberOfRowsInSection(UITableView&, std::int64_t s) override {
        return std::int64_t(lengths[std::size_t(s)].size());
    }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, const IndexPath& path) override {
        auto cell = std::static_pointer_cast<TextTableCell>(table.dequeueReusableCell("text", path));
        cell->configure(std::to_string(path.section()) + "." + std::to_string(path.row()),
                        lengths[std::size_t(path.section())][std::size_t(path.row())]);
        return cell;
    }
    std::optional<CGFloat> heightForHeaderInSection(UITableView&, std::int64_t s) override {
        return s == 0 ? UITableView::automaticDimension : 0;
    }
    std::optional<CGFloat> heightForFooterInSection(UITableView&, std::int64_t) override { return DBL_MIN; }
    std::shared_ptr<UIView> viewForHeaderInSection(UITableView& table, std::int64_t) override {
        auto header = std::static_pointer_cast<TextHeader>(table.dequeueReusableHeaderFooterView("header"));
        header->text->setLength(headerLength);
        return header;
    }
    void willDisplay(UITableView&, UITableViewCell&, const IndexPath& path) override {
        events.push_back("display " + std::to_string(path.section()) + "." + std::to_string(path.row()));
    }
    void didSelectRowAt(UITableView&, const IndexPath& path) override {
        events.push_back("select " + std::to_string(path.row()));
    }
    void didDeselectRowAt(UITableView&, const IndexPath& path) override {
        events.push_back("deselect " + std::to_string(path.row()));
    }
};

struct Fixture {
    std::shared_ptr<Source> source = std::make_shared<Source>();
    std::shared_ptr<UITableView> table =
        make<UITableView>(CGRect{0, 0, 200, 300}, UITableView::Style::grouped);
    explicit Fixture(std::vector<std::vector<double>> lengths) {
        source->lengths = std::move(lengths);
        table->registerCell<TextTableCell>("text");
        table->registerHeaderFooterView<TextHeader>("header");
        table->setEstimatedRowHeight(64);
        table->setEstimatedSectionHeaderHeight(40);
        table->setDataSource(source);
        table->setDelegate(source);
        table->layoutIfNeeded();
    }
};

TEST(UITableViewTest, RowsAndHeadersSizeThemselvesWhenTheyShowAndOthersKeepTheirEstimate) {
    // 200-point rows: text of 100 is one 20-point line, 300 two, 500 three (+ 20 of insets).
    Fixture f({std::vector<double>(100, 100), {300}});
    f.source->lengths[0][1] = 500;
    f.table->reloadData();
    f.table->layoutIfNeeded();
    EXPECT_EQ(f.table->rectForHeaderInSection(0), (CGRect{0, 0, 200, 80}));
    EXPECT_EQ(f.table->rectForRow(IndexPath(0, 0)), (CGRect{0, 80, 200, 40}));
    EXPECT_EQ(f.table->rectForRow(IndexPath(1, 0)), (CGRect{0, 120, 200, 80}));
    EXPECT_EQ(f.table->rectForRow(IndexPath(99, 0)).height(), 64); // never shown: still the estimate
    EXPECT_EQ(f.table->cellForRow(IndexPath(1, 0))->frame(), (CGRect{0, 120, 200, 80}));
    EXPECT_EQ(f.table->headerView(0)->frame(), (CGRect{0, 0, 200, 80}));
    EXPECT_EQ(f.table->rectForHeaderInSection(1).height(), 0); // 0 collapses
    EXPECT_FALSE(f.table->headerView(1));
    // Row 5 keeps the height it was measured at before the reload; section 1 is estimated.
    EXPECT_EQ(f.table->contentSize().height, 80 + 40 + 80 + 40 * 3 + 40 + 64 * 94 + 64);

    // Cells for what shows, top to bottom, each told just before it shows.
    EXPECT_EQ(f.source->events.front(), "display 0.0");
    EXPECT_EQ(f.table->indexPathsForVisibleRows().front(), IndexPath(0, 0));
    EXPECT_EQ(f.table->indexPathsForVisibleRows().size(), 5u); // 80 + 40 + 80 + 40 * 3 reaches past 300

    // beginUpdates/endUpdates fits shown rows again with their new content and keeps the cells.
    auto cell = std::static_pointer_cast<TextTableCell>(f.table->cellForRow(IndexPath(0, 0)));
    cell->text->setLength(300);
    f.table->beginUpdates();
    f.table->endUpdates();
    EXPECT_EQ(f.table->cellForRow(IndexPath(0, 0)), cell);
    EXPECT_EQ(f.table->rectForRow(IndexPath(0, 0)).height(), 60);
}

TEST(UITableViewTest, UpdatesMoveRowsToTheirNewHeightsOnTheClockThenComplete) {
    Fixture f(std::vector<std::vector<double>>{{100, 100, 100}});
    TestDriver driver(f.table);
    driver.runLoop();
    auto first = std::static_pointer_cast<TextTableCell>(f.table->cellForRow(IndexPath(0, 0)));
    auto second = f.table->cellForRow(IndexPath(1, 0));
    const CGFloat before = second->frame().minY();
    auto shownTop = [&] {
        CGFloat y = 0;
        UIViewAnimation::withPresentationValues([&] { y = second->frame().minY(); });
        return y;
    };
    std::vector<std::string> order;
    first->text->setLength(300); // one line more: 20 points taller
    f.table->performBatchUpdates(
        [&] {
            order.push_back("updates");
            f.table->beginUpdates(); // nested: the outer end runs the update
            f.table->endUpdates();
        },
        [&](bool finished) { order.push_back(finished ? "done" : "cut"); });
    order.push_back("returned");
    EXPECT_EQ(second->frame().minY(), before + 20); // the model is final at once
    EXPECT_EQ(f.table->cellForRow(IndexPath(1, 0)), second);
    EXPECT_EQ(shownTop(), before);
    driver.advance(UITableView::updateAnimationDuration / 2);
    EXPECT_GT(shownTop(), before);
    EXPECT_LT(shownTop(), before + 20);
    EXPECT_EQ(order, (std::vector<std::string>{"updates", "returned"}));
    driver.advance(UITableView::updateAnimationDuration / 2);
    EXPECT_EQ(shownTop(), before + 20);
    EXPECT_EQ(order, (std::vector<std::string>{"updates", "returned", "done"}));

    // Nothing to move: the completion still waits for a later turn of the run loop.
    order.clear();
    f.table->performBatchUpdates(nullptr, [&](bool) { order.push_back("done"); });
    EXPECT_TRUE(order.empty());
    driver.runLoop();
    EXPECT_EQ(order, (std::vector<std::string>{"done"}));
}

TEST(UITableViewTest, ScrollingReusesCellsThatShowOnlyTheirNewRow) {
    Fixture f({std::vector<double>(2000, 100)});
    std::size_t most = 0;
    for (CGFloat y = 0; y < 60000; y += 13) {
        f.table->setContentOffset({0, y});
        most = std::max(most, f.table->subviews().size());
    }
    EXPECT_LE(most, 300 / 40 + 4 + 2u); // visible rows + 4, plus the header and the indicators
    for (const auto& cell : f.table->visibleCells()) {
        auto text = std::static_pointer_cast<TextTableCell>(cell);
        EXPECT_EQ(text->label, "0." + std::to_string(f.table->indexPath(*cell)->row()));
        EXPECT_GT(text->reuses, 0);
    }

    f.table->scrollToRow(IndexPath(1500, 0), UITableView::ScrollPosition::top, false);
    EXPECT_EQ(f.table->contentOffset().y, f.table->rectForRow(IndexPath(1500, 0)).minY());
    ASSERT_TRUE(f.table->cellForRow(IndexPath(1500, 0)));
}

// Scrolls from the top to the end and back, so every self-sized row is measured once.
void showEveryRow(UITableView& table) {
    for (CGFloat y = 0; y <= table.contentSize().height; y += 100)
        table.setContentOffset({0, y});
    table.setContentOffset({0, 0});
}

TEST(UITableViewTest, AReloadKeepsMeasuredHeightsAndFitsTheRowsInViewBeforeTheyDraw) {
    // 60-point rows (two lines) under the 80-point header; 64 is only the estimate.
    Fixture f({std::vector<double>(60, 300)});
    showEveryRow(*f.table);
    const CGFloat measured = 80 + 60 * 60;
    ASSERT_EQ(f.table->contentSize().height, measured);
    f.table->setContentOffset({0, 1500}); // rows 23 to 28 in view
    const auto placeOfRow23 = [&] {
        return f.table->rectForRow(IndexPath(23, 0)).minY() - f.table->contentOffset().y;
    };
    const CGFloat place = placeOfRow23();
    f.source->lengths[0][25] = 500; // one shown row gets a third line
    f.table->reloadData();
    f.table->layoutIfNeeded();
    EXPECT_EQ(f.table->rectForRow(IndexPath(0, 0)).height(), 60) << "a row out of view keeps its height";
    EXPECT_EQ(f.table->rectForRow(IndexPath(59, 0)).height(), 60);
    EXPECT_EQ(f.table->rectForRow(IndexPath(25, 0)).height(), 80) << "the changed row is fitted again";
    EXPECT_EQ(f.table->cellForRow(IndexPath(25, 0))->frame().height(), 80);
    // The header, out of view, starts again from its estimate of 40; what shows stays in place.
    EXPECT_EQ(f.table->contentSize().height, measured + 20 - 40);
    EXPECT_EQ(placeOfRow23(), place);

    // Reloaded twice before the rows show again: the heights still hold.
    f.table->reloadData();
    f.table->rectForRow(IndexPath(0, 0));
    f.table->reloadData();
    f.table->layoutIfNeeded();
    EXPECT_EQ(f.table->contentSize().height, measured + 20 - 40);
}

TEST(UITableViewTest, AReloadKeepsTheRowAtTheTopInPlaceOrTheNearestRowLeft) {
    // Section 0: the 80-point header and 20 rows of 60 (ends at 1280); section 1: 40 rows of 60.
    Fixture f({std::vector<double>(20, 300), std::vector<double>(40, 300)});
    showEveryRow(*f.table);
    const CGFloat rowTen = f.table->rectForRow(IndexPath(10, 1)).minY();
    ASSERT_EQ(rowTen, 1280 + 600);
    f.table->setContentOffset({0, rowTen + 10}); // row 10 of section 1 at the top, 10 points cut off

    auto placeOnScreen = [&](const IndexPath& path) {
        return f.table->rectForRow(path).minY() - f.table->contentOffset().y;
    };
    f.source->lengths[0].resize(5); // rows above go: the same row stays where it was
    f.table->reloadData();
    f.table->layoutIfNeeded();
    EXPECT_EQ(placeOnScreen(IndexPath(10, 1)), -10);
    ASSERT_TRUE(f.table->cellForRow(IndexPath(10, 1)));
    EXPECT_EQ(f.table->indexPathsForVisibleRows().front(), IndexPath(10, 1));

    f.source->lengths[1].resize(3); // the row itself goes: the nearest one left, in view
    f.table->reloadData();
    f.table->layoutIfNeeded();
    EXPECT_EQ(f.table->contentSize().height, 40 + 5 * 60 + 3 * 60); // the header above: its estimate
    EXPECT_EQ(f.table->contentOffset().y, f.table->contentSize().height - 300) << "clamped to the end";
    const auto shown = f.table->indexPathsForVisibleRows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), IndexPath(2, 1));

    // An offset set after the reload wins; content resting at its top stays at its top.
    f.table->reloadData();
    f.table->setContentOffset({0, 0});
    f.table->layoutIfNeeded();
    EXPECT_EQ(f.table->contentOffset().y, 0);
    f.source->headerLength = 700; // the header above the first row grows by a line
    f.table->reloadData();
    f.table->layoutIfNeeded();
    EXPECT_EQ(f.table->contentOffset().y, 0);
    EXPECT_EQ(f.table->rectForHeaderInSection(0).height(), 100);
}

TEST(UITableViewTest, SelectionMovesWithTapsAndReloadClearsIt) {
    Fixture f(std::vector<std::vector<double>>{{100, 100, 100}});
    f.source->events.clear();
    f.table->userSelectRow(IndexPath(0, 0));
    f.table->userSelectRow(IndexPath(2, 0));
    EXPECT_EQ(f.source->events, (std::vector<std::string>{"select 0", "deselect 0", "select 2"}));
    EXPECT_TRUE(f.table->cellForRow(IndexPath(2, 0))->isSelected());
    EXPECT_FALSE(f.table->cellForRow(IndexPath(0, 0))->isSelected());
    EXPECT_EQ(f.table->indexPathForSelectedRow(), IndexPath(2, 0));
    f.table->reloadData();
    EXPECT_FALSE(f.table->indexPathForSelectedRow());
}

TEST(UITableViewTest, TableHeaderViewTakesTheTableWidthAndItsOwnHeight) {
    Fixture f(std::vector<std::vector<double>>{{100}});
    auto header = make<UIView>(CGRect{5, 5, 10, 70});
    f.table->setTableHeaderView(header);
    f.table->layoutIfNeeded();
    EXPECT_EQ(header->frame(), (CGRect{0, 0, 200, 70}));
    EXPECT_EQ(f.table->rectForHeaderInSection(0).minY(), 70);
}

// A screen fits its table header's height in its own layoutSubviews, which runs before the
// table's: the header must already have the width the solved layout gave the table.
TEST(UITableViewTest, TheHeaderTakesANewTableWidthBeforeTheTableLaysOut) {
    struct Screen : UIView {
        using UIView::UIView;
        std::shared_ptr<UITableView> table = UIKit::make<UITableView>(CGRect{}, UITableView::Style::plain);
        std::vector<CGFloat> headerWidths;
        void layoutSubviews() override {
            UIView::layoutSubviews();
            headerWidths.push_back(table->tableHeaderView()->frame().width());
        }
    };
    auto screen = make<Screen>(CGRect{0, 0, 320, 480});
    screen->addSubview(screen->table);
    // Its content is pinned to it, so the header is in the screen's constraint system.
    auto header = make<UIView>(CGRect{0, 0, 0, 60});
    auto content = make<UIView>();
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    header->addSubview(content);
    NSLayoutConstraint::activate({content->leadingAnchor().constraintEqualTo(header->leadingAnchor()),
                                  content->trailingAnchor().constraintEqualTo(header->trailingAnchor()),
                                  content->topAnchor().constraintEqualTo(header->topAnchor()),
                                  content->heightAnchor().constraintEqualToConstant(60)});
    screen->table->setTableHeaderView(header);
    screen->table->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSLayoutConstraint::activate({screen->table->leadingAnchor().constraintEqualTo(screen->leadingAnchor()),
                                  screen->table->trailingAnchor().constraintEqualTo(screen->trailingAnchor()),
                                  screen->table->topAnchor().constraintEqualTo(screen->topAnchor()),
                                  screen->table->bottomAnchor().constraintEqualTo(screen->bottomAnchor())});
    screen->layoutIfNeeded();
    ASSERT_FALSE(screen->headerWidths.empty());
    EXPECT_EQ(screen->headerWidths.front(), 320);
    EXPECT_EQ(header->frame(), (CGRect{0, 0, 320, 60}));
    EXPECT_EQ(content->frame().width(), 320);
}

// Cells that size parts of themselves from the content view's width while they are built.
class WidthReadingCell : public UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
    CGFloat widthAtBuild = 0;
    void build() override {
        UITableViewCell::build();
        widthAtBuild = contentView()->frame().width();
    }
};

TEST(UITableViewTest, ANewCellsContentViewIs320By44BeforeTheTableSizesIt) {
    auto cell = make<WidthReadingCell>(UITableViewCell::CellStyle::default_, "w");
    EXPECT_EQ(cell->widthAtBuild, 320);
    EXPECT_EQ(cell->contentView()->frame(), (CGRect{0, 0, 320, 44}));

    auto table = make<UITableView>(CGRect{0, 0, 390, 400}, UITableView::Style::plain);
    table->registerCell<WidthReadingCell>("w");
    auto dequeued =
        std::static_pointer_cast<WidthReadingCell>(table->dequeueReusableCell("w", IndexPath(0, 0)));
    EXPECT_EQ(dequeued->widthAtBuild, 320);
}

TEST(UITableViewDeathTest, DequeueOfAnUnregisteredCellStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto table = make<UITableView>(CGRect{0, 0, 100, 100});
    EXPECT_FALSE(table->dequeueReusableHeaderFooterView("none"));
    EXPECT_DEATH(table->dequeueReusableCell("none", IndexPath(0, 0)), "must register a nib or a class");
}

} // namespace

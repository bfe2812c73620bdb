// Collection views: flow and compositional layout frames, self-sizing, reuse of scrolled-away
// cells, diffable snapshots and the content-size hook.

#include "ListTestCells.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCompositionalLayout.h"
#include "UIKit/UICollectionViewDiffableDataSource.h"
#include "UIKit/UICollectionViewFlowLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using Foundation::IndexPath;
using UIKitTest::TextCollectionCell;

// Items 0..n-1; item i carries text of lengths[i] points (0 when not given).
class CountingSource : public UICollectionViewDataSource {
public:
    std::int64_t count = 0;
    std::vector<double> lengths;
    // Counts requests for cells, so a test can tell how many items the view really built.
    int asked = 0;
    std::int64_t numberOfItemsInSection(UICollectionView&, std::int64_t) override { return count; }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view,
                                                        const IndexPath& path) override {
        ++asked;
        // The cast is unchecked: "text" must be registered with TextCollectionCell, as
        // makeCollection does.
        auto cell = std::static_pointer_cast<TextCollectionCell>(view.dequeueReusableCell("text", path));
        const auto i = std::size_t(path.item());
        // Lengths may hold fewer entries than there are items; an item past its end gets a length
        // of 0.
        cell->configure("item " + std::to_string(i), i < lengths.size() ? lengths[i] : 0);
        return cell;
    }
};

// Registers the cell class before the first layout, because dequeuing an unregistered identifier
// ends the process. The final layout pass means that frames and cells can be read as soon as this
// returns.
std::shared_ptr<UICollectionView> makeCollection(std::shared_ptr<UICollectionViewLayout> layout,
                                                 const std::shared_ptr<UICollectionViewDataSource>& source,
                                                 CGRect frame = {0, 0, 300, 200}) {
    auto view = make<UICollectionView>(frame, std::move(layout));
    view->registerCell<TextCollectionCell>("text");
    view->setDataSource(source);
    view->layoutIfNeeded();
    return view;
}

// Looks in section 0 and dereferences the result unchecked, so the item must exist there.
CGRect frameOf(UICollectionView& view, std::int64_t item) {
    return view.layoutAttributesForItem(IndexPath(item, 0))->frame;
}

// Three chips to a line, each with a 12-point gap before it, lines 12 apart, heights from content.
std::shared_ptr<UICollectionViewCompositionalLayout> chipGrid() {
    // The section index and environment are ignored, so every section gets the same grid.
    return std::make_shared<UICollectionViewCompositionalLayout>(
        [](std::int64_t, const NSCollectionLayoutEnvironment&) {
            // The estimated width does not decide the result: a group of 3 shares its width
            // equally. Full fractional height makes each chip as tall as its group, which grows to
            // the tallest content.
            auto item = NSCollectionLayoutItem::make({NSCollectionLayoutDimension::estimated(40),
                                                      NSCollectionLayoutDimension::fractionalHeight(1)});
            // The inset is taken out of the chip's own third: in a 300-point view each slot is 100
            // wide, and the chip covers the last 88 of it.
            item->setContentInsets({0, 12, 0, 0});
            auto group = NSCollectionLayoutGroup::horizontal(
                {NSCollectionLayoutDimension::fractionalWidth(1), NSCollectionLayoutDimension::estimated(40)},
                item, 3);
            auto section = NSCollectionLayoutSection::make(group);
            section->setInterGroupSpacing(12);
            return section;
        });
}

TEST(UICollectionViewTest, CompositionalGroupsRepeatWithEqualWidthsAndTakeTheTallestItem) {
    auto source = std::make_shared<CountingSource>();
    source->count = 5;
    // Chip widths are 300/3 - 12 = 88: 100 points of text wrap onto two 20-point lines.
    source->lengths = {10, 100, 10, 10, 10};
    auto view = makeCollection(chipGrid(), source);
    struct Case {
        std::int64_t item;
        CGRect frame;
    };
    // Item 1 has two lines, 40 points, plus 20 of insets, so the first row is 60 tall and its
    // one-line neighbours stretch to match. The second row starts at 60 + 12 = 72 and needs only
    // 20 + 20 = 40.
    for (const Case& c : std::vector<Case>{{0, {12, 0, 88, 60}},
                                           {1, {112, 0, 88, 60}},
                                           {2, {212, 0, 88, 60}},
                                           {3, {12, 72, 88, 40}},
                                           {4, {112, 72, 88, 40}}}) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(frameOf(*view, c.item), c.frame);
        // The cell itself is checked as well as the layout's attributes, so a measured size that
        // never reached the view would show up.
        EXPECT_EQ(view->cellForItem(IndexPath(c.item, 0))->frame(), c.frame);
    }
    // 60 + 12 + 40 = 112: group spacing goes between rows, not after the last.
    EXPECT_EQ(view->contentSize(), (CGSize{300, 112}));
}

TEST(UICollectionViewTest, FlowLayoutWrapsLinesSpreadsSpareRoomAndPlacesHeaders) {
    auto source = std::make_shared<CountingSource>();
    source->count = 5;
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize({80, 30});
    layout->setSectionInset({5, 10, 5, 10});
    // The width of 0 does not matter when scrolling vertically: the header still spans the view's
    // 300 points, as checked below.
    layout->setHeaderReferenceSize({0, 20});
    auto view = makeCollection(layout, source);
    // 280 points of line: three items of 80 with gaps of (280 - 240) / 2 = 20; the fifth sits alone, centred.
    EXPECT_EQ(frameOf(*view, 0), (CGRect{10, 25, 80, 30}));
    // The first line starts at 20 of header plus 5 of inset. The third item is at 10 + 2 × (80 +
    // 20) = 210.
    EXPECT_EQ(frameOf(*view, 2), (CGRect{210, 25, 80, 30}));
    EXPECT_EQ(frameOf(*view, 3), (CGRect{10, 65, 80, 30}));
    // Items 3 and 4 share the second line, so the spare 280 - 160 = 120 points become one gap and
    // item 4 starts at 10 + 80 + 120 = 210. The line's y is 25 + 30 + 10 = 65.
    EXPECT_EQ(frameOf(*view, 4), (CGRect{210, 65, 80, 30}));
    EXPECT_EQ(layout->layoutAttributesForSupplementaryView(elementKindSectionHeader, IndexPath(0, 0))->frame,
              (CGRect{0, 0, 300, 20}));
    // The second line ends at 95, and the bottom inset of 5 makes it 100.
    EXPECT_EQ(view->contentSize(), (CGSize{300, 100}));

    // The same layout object is changed while the view is using it. The reload and layout pass
    // below must come before frames are read, so that they reflect the new settings and text
    // lengths.
    layout->setScrollDirection(UICollectionViewFlowLayout::ScrollDirection::horizontal);
    layout->setEstimatedItemSize(UICollectionViewFlowLayout::automaticSize);
    layout->setHeaderReferenceSize({});
    layout->setSectionInset({});
    source->lengths = {50, 50, 50, 50, 50};
    view->reloadData();
    view->layoutIfNeeded();
    // Self-sized from content (text one line of 20 + insets 20), one row, 10 points apart.
    EXPECT_EQ(frameOf(*view, 1).size, (CGSize{50, 40}));
}

TEST(UICollectionViewTest, OnlyVisibleCellsExistAndAReusedCellShowsOnlyItsNewItem) {
    auto source = std::make_shared<CountingSource>();
    source->count = 1000;
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize({300, 40});
    // Without spacing, rows lie exactly 40 points apart, so the row counts below are plain
    // divisions.
    layout->setMinimumLineSpacing(0);
    auto view = makeCollection(layout, source);
    // Counts cells among the subviews and skips other kinds of view. At the top there is nothing
    // above to fill, so rows are needed down to 200 + 50 = 250 points: 250 / 40 = 6.25, which
    // touches 7 rows.
    auto liveCells = [&] {
        return std::count_if(view->subviews().begin(), view->subviews().end(), [](const auto& v) {
            return std::dynamic_pointer_cast<UICollectionViewCell>(v) != nullptr;
        });
    };
    // 5 visible rows, and a margin of a quarter of the viewport (50 points) on each side.
    EXPECT_EQ(liveCells(), 7);
    // Kept alive here so that its reuse count can be read after the item has scrolled away.
    auto first = view->cellForItem(IndexPath(0, 0));
    ASSERT_TRUE(first);
    // Steps of 7 points are smaller than a row, so cells leave and enter one at a time, as in a
    // real scroll.
    for (CGFloat y = 0; y <= 4000; y += 7)
        view->setContentOffset({0, y});
    // The view and both margins cover 300 points, which can touch 9 rows of 40 at most; the limit
    // leaves one to spare.
    EXPECT_LE(liveCells(), 10);
    for (const auto& cell : view->visibleCells()) {
        auto text = std::static_pointer_cast<TextCollectionCell>(cell);
        // A reused cell that kept its old content would show another item's number here.
        EXPECT_EQ(text->label, "item " + std::to_string(view->indexPath(*cell)->item()));
    }
    EXPECT_GT(std::static_pointer_cast<TextCollectionCell>(first)->reuses,
              0);                  // the first cell came back for a later item
    // The scroll ends near 4000, so about 107 rows come within reach.
    EXPECT_LT(source->asked, 200); // cells asked for on the way, not all 1000
}

TEST(UICollectionViewTest, AReloadKeepsMeasuredSizesAsEstimatesAndMeasuresWhatShows) {
    // One full-width item a row, 40 estimated; text of 600 is two lines: 60 points.
    auto layout = std::make_shared<UICollectionViewCompositionalLayout>(
        [](std::int64_t, const NSCollectionLayoutEnvironment&) {
            // The item fills its group, and the group's height is an estimate, so each row takes
            // the height that its cell measures.
            auto item = NSCollectionLayoutItem::make({NSCollectionLayoutDimension::fractionalWidth(1),
                                                      NSCollectionLayoutDimension::fractionalHeight(1)});
            return NSCollectionLayoutSection::make(NSCollectionLayoutGroup::horizontal(
                {NSCollectionLayoutDimension::fractionalWidth(1), NSCollectionLayoutDimension::estimated(40)},
                item, 1));
        });
    auto source = std::make_shared<CountingSource>();
    source->count = 50;
    source->lengths.assign(50, 600);
    auto view = makeCollection(layout, source);
    // Steps of 100 are shorter than the 200-point view, so no row is jumped over and each one gets
    // measured.
    for (CGFloat y = 0; y <= 3000; y += 100)
        view->setContentOffset({0, y});
    // Once measured, each row is 60 instead of the estimated 40, so the content is 3000 tall, not
    // 2000. The checks after the reload depend on this starting point.
    ASSERT_EQ(view->contentSize().height, 50 * 60);
    view->setContentOffset({0, 1500}); // items 25 to 28 in view
    source->lengths[26] = 900;         // a shown item gets a third line
    view->reloadData();
    view->layoutIfNeeded();
    // Only item 26 grew, by one 20-point line. Had the reload dropped the other sizes, rows out of
    // view would count 40 each again.
    EXPECT_EQ(view->contentSize().height, 50 * 60 + 20);
    EXPECT_EQ(frameOf(*view, 0).height(), 60);
    EXPECT_EQ(frameOf(*view, 26).height(), 80);
    // The growth is below the top edge, so the offset stays, and 1500 / 60 = 25 is still the first
    // item in view.
    EXPECT_EQ(view->contentOffset().y, 1500);
    EXPECT_EQ(view->indexPathsForVisibleItems().front(), IndexPath(25, 0));
}

// Keeps each size change with its old and new value, in the order reported. The view holds it
// weakly, so a test must keep its own reference for as long as it wants reports.
class Recorder : public UICollectionViewContentSizeObserver {
public:
    std::vector<std::pair<CGSize, CGSize>> changes;
    void collectionViewContentSizeDidChange(UICollectionView&, CGSize oldSize, CGSize newSize) override {
        changes.push_back({oldSize, newSize});
    }
};

TEST(UICollectionViewTest, DiffableApplyKeepsSurvivingCellsAndReportsInsertsDeletesAndMoves) {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    // Rows of 20 in a view 400 tall: the few items used here are all visible, so each gets a cell
    // and the provider count is exact.
    layout->setItemSize({300, 20});
    layout->setMinimumLineSpacing(0);
    auto view = make<UICollectionView>(CGRect{0, 0, 300, 400}, layout);
    view->registerCell<TextCollectionCell>("text");
    // The provider below keeps a reference to this counter, so it must outlive the data source.
    int provided = 0;
    auto source = UICollectionViewDiffableDataSource<std::string, std::string>::make(
        view, [&provided](UICollectionView& v, const IndexPath& path, const std::string& item) {
            ++provided;
            auto cell = std::static_pointer_cast<TextCollectionCell>(v.dequeueReusableCell("text", path));
            cell->configure(item, 10);
            return cell;
        });
    auto recorder = std::make_shared<Recorder>();
    view->addContentSizeObserver(recorder);

    NSDiffableDataSourceSnapshot<std::string, std::string> snapshot;
    snapshot.appendSections({"main"});
    snapshot.appendItems({"a", "b", "c", "d"});
    source->apply(snapshot, false);
    ASSERT_EQ(provided, 4);
    auto cellOfC = view->cellForItem(IndexPath(2, 0));

    // The edits turn a b c d into d a c e. The view sees nothing of them until apply, which
    // compares the result with what was applied before.
    snapshot.deleteItems({"b"});
    snapshot.moveItem("d", "a");
    snapshot.appendItems({"e"});
    source->apply(snapshot);
    const auto& difference = source->lastDifference();
    // Deletions use positions from before the update, where "b" was at 1; insertions use those
    // after it, where "e" is at 3.
    EXPECT_EQ(difference.deleted, (std::vector<IndexPath>{IndexPath(1, 0)}));
    EXPECT_EQ(difference.inserted, (std::vector<IndexPath>{IndexPath(3, 0)}));
    // "a" also goes from 0 to 1, but only because "d" passed it. Its order relative to "c" is
    // unchanged, so it does not count as a move.
    ASSERT_EQ(difference.moved.size(), 1u);
    EXPECT_EQ(difference.moved[0], (std::pair{IndexPath(3, 0), IndexPath(0, 0)}));
    EXPECT_EQ(provided, 5);                                 // only "e" was asked for
    EXPECT_EQ(view->cellForItem(IndexPath(2, 0)), cellOfC); // "c" keeps its cell at its new place
    EXPECT_EQ(source->itemIdentifier(IndexPath(0, 0)), "d");
    EXPECT_EQ(source->indexPath("e"), IndexPath(3, 0));

    // Reconfiguring asks the provider again for "c", hence the count of 6, and the dequeue inside
    // it must hand back the cell already on screen.
    snapshot.reconfigureItems({"c"});
    source->apply(snapshot);
    EXPECT_EQ(provided, 6);
    EXPECT_EQ(view->cellForItem(IndexPath(2, 0)), cellOfC); // reconfigured in place

    ASSERT_FALSE(recorder->changes.empty());
    // The first report covers the initial apply: from nothing to 4 rows of 20.
    EXPECT_EQ(recorder->changes.front(), (std::pair{CGSize{0, 0}, CGSize{300, 80}}));
    recorder.reset(); // held weakly: a gone observer is simply skipped
    snapshot.appendItems({"f"});
    source->apply(snapshot);
    EXPECT_EQ(view->contentSize(), (CGSize{300, 100}));
}

// A diffable list of one full-width row per item, 40 estimated, on a 300 × 200 view: an item
// whose name ends in an even digit has two lines of text (60 points), any other three (80).
struct DiffableList {
    using Snapshot = NSDiffableDataSourceSnapshot<std::string, std::string>;
    // Reads the last character as a digit, so names must not be empty: "i14" gives 4, which is
    // even, so 60.
    static CGFloat heightOf(const std::string& item) { return (item.back() - '0') % 2 == 0 ? 60 : 80; }

    DiffableList() {
        auto layout = std::make_shared<UICollectionViewCompositionalLayout>(
            [](std::int64_t, const NSCollectionLayoutEnvironment&) {
                auto item = NSCollectionLayoutItem::make({NSCollectionLayoutDimension::fractionalWidth(1),
                                                          NSCollectionLayoutDimension::fractionalHeight(1)});
                return NSCollectionLayoutSection::make(
                    NSCollectionLayoutGroup::horizontal({NSCollectionLayoutDimension::fractionalWidth(1),
                                                         NSCollectionLayoutDimension::estimated(40)},
                                                        item, 1));
            });
        view = make<UICollectionView>(CGRect{0, 0, 300, 200}, layout);
        view->registerCell<TextCollectionCell>("text");
        // The provider captures nothing from the list and derives the text length from the item's
        // name, so a reused cell gets the right height for its new item.
        source = UICollectionViewDiffableDataSource<std::string, std::string>::make(
            view, [](UICollectionView& v, const IndexPath& path, const std::string& item) {
                auto cell = std::static_pointer_cast<TextCollectionCell>(v.dequeueReusableCell("text", path));
                // In a row 300 wide, 600 points of text make two lines and 900 make three. With 20
                // of insets that is 60 or 80, matching heightOf.
                cell->configure(item, heightOf(item) == 60 ? 600 : 900);
                return cell;
            });
    }
    // Shows items "i0" … "i<count-1>" and scrolls through them all, so each is measured.
    void showMeasured(int count) {
        // Call this once per list: adding "main" a second time would break the rule that section
        // identifiers are unique.
        snapshot.appendSections({"main"});
        for (int i = 0; i < count; ++i)
            snapshot.appendItems({"i" + std::to_string(i)});
        source->apply(snapshot, false);
        // The content height is read again on each pass, because it grows as estimates of 40 give
        // way to measured rows. A limit taken before the loop would stop short of the last ones.
        for (CGFloat y = 0; y <= view->contentSize().height; y += 100)
            view->setContentOffset({0, y});
    }
    CGFloat heightAt(std::int64_t item) { return frameOf(*view, item).height(); }
    // Where the item's row starts in the bounds.
    CGFloat positionOf(const std::string& item) {
        // The item must be in the applied snapshot, since the lookup is dereferenced unchecked.
        // The result is negative when the row's top is scrolled out of view.
        return frameOf(*view, source->indexPath(item)->item()).minY() - view->contentOffset().y;
    }

    std::shared_ptr<UICollectionView> view;
    std::shared_ptr<UICollectionViewDiffableDataSource<std::string, std::string>> source;
    // A working copy: edits reach the view when it is passed to apply.
    Snapshot snapshot;
};

TEST(UICollectionViewTest, DiffableApplyMovesMeasuredSizesWithTheirItemsAndForgetsTheRest) {
    DiffableList list;
    list.showMeasured(30);
    list.view->setContentOffset({0, 0});
    auto items = list.snapshot.itemIdentifiers();
    std::reverse(items.begin(), items.end());
    // This removes the sections too, so "main" has to be added again before the items.
    list.snapshot.deleteAllItems();
    list.snapshot.appendSections({"main"});
    list.snapshot.appendItems(items);
    list.snapshot.deleteItems({"i5"});
    list.snapshot.appendItems({"new9"}); // far below the view: not measured yet
    list.source->apply(list.snapshot);

    CGFloat total = 0;
    for (std::int64_t i = 0; i < 30; ++i) {
        const auto item = *list.source->itemIdentifier(IndexPath(i, 0));
        SCOPED_TRACE(item);
        // By its name "new9" would measure 80; the estimate of 40 shows that it was not measured.
        // The others must keep their own height at their new index, not the one that index had
        // before.
        EXPECT_EQ(list.heightAt(i), item == "new9" ? 40 : DiffableList::heightOf(item));
        total += list.heightAt(i);
    }
    // 15 × 60 + 15 × 80 = 2100, less 80 for "i5" and plus 40 for "new9", gives 2060.
    EXPECT_EQ(list.view->contentSize().height, total);
}

TEST(UICollectionViewTest, DiffableApplyKeepsTheFirstSurvivingItemInViewWhereItWas) {
    DiffableList list;
    list.showMeasured(40);
    list.view->setContentOffset({0, 1010}); // i14 starts at 980 (7 × 60 + 7 × 80): 30 points cut off
    ASSERT_EQ(list.source->itemIdentifier(list.view->indexPathsForVisibleItems().front()), "i14");
    const CGFloat position = list.positionOf("i14");
    ASSERT_EQ(position, -30);
    // Looked up by identifier, because the item's index changes from 14 to 16 in the update: three
    // rows come in and one moves up, while two go.
    auto cell = list.view->cellForItem(*list.source->indexPath("i14"));

    // Rows come in and go above it, one moves up past it, and the one before it goes.
    list.snapshot.insertItems({"n0", "n1", "n3"}, "i0");
    list.snapshot.deleteItems({"i2", "i13"});
    list.snapshot.moveItem("i20", "i1");
    list.source->apply(list.snapshot);
    // Rows above changed, so the offset has to shift with them to leave the item 30 points above
    // the top edge, on the same cell.
    EXPECT_EQ(list.positionOf("i14"), position);
    EXPECT_EQ(list.view->cellForItem(*list.source->indexPath("i14")), cell);
    EXPECT_EQ(list.source->itemIdentifier(list.view->indexPathsForVisibleItems().front()), "i14");

    // Content resting at its top stays there: what comes in first shows.
    list.view->setContentOffset({0, 0});
    list.snapshot.insertItems({"n5"}, "n0");
    list.source->apply(list.snapshot);
    EXPECT_EQ(list.view->contentOffset().y, 0);
    EXPECT_EQ(list.source->itemIdentifier(list.view->indexPathsForVisibleItems().front()), "n5");
}

TEST(UICollectionViewDeathTest, DuplicateIdentifiersAndUnregisteredCellsStopWithAClearMessage) {
    // The threadsafe style runs the test program afresh for each death check instead of just
    // forking, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    NSDiffableDataSourceSnapshot<int, std::string> snapshot;
    snapshot.appendSections({0});
    snapshot.appendItems({"x"});
    // The statement runs in a child process, so this snapshot still holds a single "x" afterwards.
    EXPECT_DEATH(snapshot.appendItems({"x"}), "item identifiers must be unique");
    EXPECT_DEATH(snapshot.appendSections({0}), "section identifiers must be unique");
    // No cell class is registered here, which is what the last check relies on.
    auto view =
        make<UICollectionView>(CGRect{0, 0, 100, 100}, std::make_shared<UICollectionViewFlowLayout>());
    EXPECT_DEATH(view->dequeueReusableCell("nope", IndexPath(0, 0)), "must register a nib or a class");
}

} // namespace

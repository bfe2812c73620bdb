// Outline lists: a section given as a tree shows its visible items, and taps on a parent row
// with an outline disclosure expand and collapse it instead of selecting it.

#include "UIKit/NSDiffableDataSourceSectionSnapshot.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UICollectionViewDiffableDataSource.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UICollectionViewListCell.h"
#include "UIKit/UILabel.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using Foundation::IndexPath;
using Outline = NSDiffableDataSourceSectionSnapshot<std::string>;
using Items = std::vector<std::string>;

// Builds a tree three levels deep and checks that the full list, the visible list, levels and
// parents agree as nodes are expanded, extracted and deleted.
TEST(SectionSnapshotTest, VisibleItemsFollowExpansionAtEveryDepth) {
    Outline outline;
    outline.append({"A", "B"});
    // The second argument names the parent, which must already be in the tree. Items are listed
    // depth first, so "x" comes between "a1" and "a2" although it was appended last.
    outline.append({"a1", "a2"}, std::string("A"));
    outline.append({"x"}, std::string("a1"));
    EXPECT_EQ(outline.items(), (Items{"A", "a1", "x", "a2", "B"}));
    // New parents start collapsed, so just the two roots are visible.
    EXPECT_EQ(outline.visibleItems(), (Items{"A", "B"}));
    // Levels count from 0 at the roots: "A" is 0, "a1" is 1 and "x" is 2.
    EXPECT_EQ(outline.level("x"), 2);
    EXPECT_EQ(outline.parent("a2"), "A");
    EXPECT_EQ(outline.parent("B"), std::nullopt);

    outline.expand({"a1"}); // its parent is still collapsed
    EXPECT_EQ(outline.visibleItems(), (Items{"A", "B"}));
    EXPECT_FALSE(outline.isVisible("x"));
    // "a1" kept its expanded state while it was hidden, so opening "A" reveals "x" in the same
    // step.
    outline.expand({"A"});
    EXPECT_EQ(outline.visibleItems(), (Items{"A", "a1", "x", "a2", "B"}));

    // Passing true keeps "A" itself as the root of the extracted part. The expansion state comes
    // along, which is why "x" is visible there too.
    const auto sub = outline.snapshot("A", true);
    EXPECT_EQ(sub.rootItems(), (Items{"A"}));
    EXPECT_EQ(sub.visibleItems(), (Items{"A", "a1", "x", "a2"}));

    outline.deleteItems({"a1"}); // with its child
    EXPECT_FALSE(outline.contains("x"));
    EXPECT_EQ(outline.items(), (Items{"A", "a2", "B"}));
    outline.append({"x"}); // a deleted identifier may come back
    EXPECT_EQ(outline.level("x"), 0);
}

TEST(SectionSnapshotDeathTest, DuplicateIdentifiersStopTheProgram) {
    Outline outline;
    outline.append({"A"});
    // Identifiers have to be unique in the whole tree and not just among siblings, so "A" is
    // refused as a child as well. The last argument is matched against the message the dying
    // process prints.
    EXPECT_DEATH(outline.append({"A"}, std::string("A")), "unique");
    EXPECT_DEATH(outline.append({"b"}, std::string("missing")), "parent");
}

// A list cell with a label in its content view, which gives the driver a text to find and tap.
class RowCell : public UICollectionViewListCell {
public:
    using UICollectionViewListCell::UICollectionViewListCell;
    void build() override {
        // The base class builds its part first, then the label is added to the content view.
        UICollectionViewListCell::build();
        label = UIKit::make<UILabel>(CGRect{0, 0, 200, 44});
        contentView()->addSubview(label);
    }
    std::shared_ptr<UILabel> label;
};

// Keeps the selected paths in the order they arrive. An empty list after a tap shows that the tap
// was used for toggling.
class Selections : public UICollectionViewDelegate {
public:
    std::vector<IndexPath> selected;
    void didSelectItemAt(UICollectionView&, const IndexPath& path) override { selected.push_back(path); }
};

// Sets up a list with two sections: section 0 is a tree with "About" over "one" and "two", already
// expanded, and section 1 holds the single item "Clinic". The tests therefore start with four
// visible rows.
struct OutlineList : ::testing::Test {
    using Source = UICollectionViewDiffableDataSource<int, std::string>;

    void SetUp() override {
        auto layout = std::make_shared<UICollectionViewFlowLayout>();
        layout->setItemSize({320, 44});
        layout->setMinimumLineSpacing(0);
        view = make<UICollectionView>(CGRect{0, 0, 320, 480}, layout);
        view->registerCell<RowCell>("row");
        view->setDelegate(selections);
        source =
            Source::make(view, [this](UICollectionView& v, const IndexPath& path, const std::string& item) {
                auto cell = std::static_pointer_cast<RowCell>(v.dequeueReusableCell("row", path));
                cell->label->setText(item);
                std::vector<UICellAccessory> accessories;
                if (item == "About") {
                    UICellAccessory::OutlineDisclosureOptions options;
                    // The style is read when a cell is configured, so a test that changes
                    // disclosureStyle has to reload the view before the change shows.
                    options.style = disclosureStyle;
                    accessories.push_back(
                        UICellAccessory::outlineDisclosure(UICellAccessory::DisplayedState::always, options));
                }
                cell->setAccessories(std::move(accessories));
                return cell;
            });
        Outline about;
        about.append({"About"});
        about.append({"one", "two"}, std::string("About"));
        // Expanded before it is applied, so the children are on screen from the start.
        about.expand({"About"});
        source->apply(about, 0, false);
        Outline places;
        places.append({"Clinic"});
        source->apply(places, 1, false);
        // The driver is made once the data is in place, and the loop then runs so that cells exist
        // before the first tap.
        driver = std::make_unique<TestDriver>(view);
        driver->runLoop();
    }
    // Lists the items of both sections. Children of a collapsed parent are absent from this
    // snapshot, so it tells what the list shows.
    Items shown() const { return source->snapshot().itemIdentifiers(); }
    // Looks the cell up at each call instead of holding on to it, because an update may put
    // another cell in that place. The cast holds as long as "row" is registered with RowCell.
    std::shared_ptr<RowCell> header() const {
        return std::static_pointer_cast<RowCell>(view->cellForItem(IndexPath(0, 0)));
    }

    UICellAccessory::OutlineDisclosureStyle disclosureStyle = UICellAccessory::OutlineDisclosureStyle::header;
    std::shared_ptr<Selections> selections = std::make_shared<Selections>();
    std::shared_ptr<UICollectionView> view;
    std::shared_ptr<Source> source;
    std::unique_ptr<TestDriver> driver;
};

TEST_F(OutlineList, AHeaderTapCollapsesAndExpandsThroughTheHandlers) {
    EXPECT_EQ(shown(), (Items{"About", "one", "two", "Clinic"}));
    EXPECT_TRUE(header()->isOutlineExpanded());
    std::vector<std::string> notices;
    Source::SectionSnapshotHandlers handlers;
    handlers.willExpandItem = [&](const std::string& item) { notices.push_back("expand " + item); };
    handlers.willCollapseItem = [&](const std::string& item) { notices.push_back("collapse " + item); };
    source->setSectionSnapshotHandlers(handlers);

    // Asserted, because the checks that follow mean nothing if the text was not found.
    ASSERT_TRUE(driver->tapText("About"));
    EXPECT_EQ(shown(), (Items{"About", "Clinic"}));
    EXPECT_FALSE(header()->isOutlineExpanded());
    // The collapse is also written back to the section's tree, not just to the rows.
    EXPECT_FALSE(source->snapshot(0).isExpanded("About"));
    ASSERT_TRUE(driver->tapText("About"));
    EXPECT_EQ(shown(), (Items{"About", "one", "two", "Clinic"}));
    EXPECT_TRUE(header()->isOutlineExpanded());
    EXPECT_EQ(notices, (Items{"collapse About", "expand About"}));
    EXPECT_TRUE(selections->selected.empty()) << "toggling is no selection";

    // Rows without children, and rows of a section given flat, select as usual.
    ASSERT_TRUE(driver->tapText("two"));
    ASSERT_TRUE(driver->tapText("Clinic"));
    // IndexPath takes the item first and the section second: "two" is item 2 of section 0 and
    // "Clinic" is item 0 of section 1.
    EXPECT_EQ(selections->selected, (std::vector<IndexPath>{IndexPath(2, 0), IndexPath(0, 1)}));
}

TEST_F(OutlineList, AHandlerCanRefuseAndAFlatApplyEndsTheOutline) {
    Source::SectionSnapshotHandlers handlers;
    // Refusing leaves the rows as they are, but the tap still counts as a toggle attempt and
    // selects nothing.
    handlers.shouldCollapseItem = [](const std::string&) { return false; };
    source->setSectionSnapshotHandlers(handlers);
    ASSERT_TRUE(driver->tapText("About"));
    EXPECT_EQ(shown(), (Items{"About", "one", "two", "Clinic"}));
    EXPECT_TRUE(selections->selected.empty());

    // This snapshot spans both sections and carries no tree. Applying it makes the remaining items
    // of section 0 roots, "one" included.
    auto flat = source->snapshot();
    flat.deleteItems({"two"});
    source->apply(flat, false);
    EXPECT_EQ(source->snapshot(0).rootItems(), (Items{"About", "one"}));
    ASSERT_TRUE(driver->tapText("About")); // no longer a parent: an ordinary selection
    EXPECT_EQ(selections->selected, (std::vector<IndexPath>{IndexPath(0, 0)}));
}

TEST_F(OutlineList, TheCellStyleTogglesOnlyOnItsMark) {
    disclosureStyle = UICellAccessory::OutlineDisclosureStyle::cell;
    // Cells are configured again so that they pick up the style set above.
    view->reloadData();
    driver->runLoop();
    ASSERT_TRUE(driver->tapText("About"));
    EXPECT_EQ(selections->selected, (std::vector<IndexPath>{IndexPath(0, 0)}));
    EXPECT_EQ(shown().size(), 4u);

    // The frame is in the cell's coordinates, which is why the tap below converts its midpoint;
    // passing nullptr converts to the window's.
    const CGRect mark = header()->outlineDisclosureFrame();
    ASSERT_FALSE(mark.isEmpty());
    // The row is 320 wide, and the mark takes its width from the content view.
    EXPECT_EQ(header()->contentView()->frame().width(), 320 - mark.width()) << "content ends at the mark";
    driver->tapAt(header()->convert(CGPoint{mark.midX(), mark.midY()}, nullptr));
    EXPECT_EQ(shown(), (Items{"About", "Clinic"}));
}

} // namespace

// Table separators and accessories: which rows draw a separator, where it lies, how an accessory
// narrows the content view, and a screenshot of a grouped table.

#include "Fixtures.h"
#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using Foundation::IndexPath;
using Accessory = UITableViewCell::AccessoryType;

// Two sections of titled rows; row r of section s has accessories[s][r].
class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    // Indexed by section first, then row. It is filled before the table gets its data source,
    // since the counts and cells are read from it.
    std::vector<std::vector<std::pair<std::string, Accessory>>> rows;
    std::int64_t numberOfSections(UITableView&) override { return std::int64_t(rows.size()); }
    std::int64_t numberOfRowsInSection(UITableView&, std::int64_t s) override {
        return std::int64_t(rows[std::size_t(s)].size());
    }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, const IndexPath& path) override {
        // The cell may have served another row before, so the title, identifier, accessory and
        // background are set on each call; the accessory is set even when it is none, to clear an
        // old one.
        auto cell = table.dequeueReusableCell("row", path);
        const auto& [title, accessory] = rows[std::size_t(path.section())][std::size_t(path.row())];
        cell->textLabel()->setText(title);
        cell->textLabel()->setAccessibilityIdentifier("row." + title);
        cell->setAccessoryType(accessory);
        cell->setBackgroundColor(UIColor::white());
        return cell;
    }
    // Fixed heights keep the table's size predictable: 28 + 3 × 44 + 8 = 168 for the first section
    // and 28 + 2 × 44 + 8 = 124 for the second, 292 in total. The five rows thus fit in the 300
    // point frame and have cells without scrolling.
    std::optional<CGFloat> heightForHeaderInSection(UITableView&, std::int64_t) override { return 28; }
    std::optional<CGFloat> heightForFooterInSection(UITableView&, std::int64_t) override { return 8; }
};

// Owns both the rows and the table. The table is declared last and so released first, which keeps
// its data source and delegate alive for as long as the fixture holds it.
struct TableFixture {
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<UITableView> table;
    explicit TableFixture(UITableView::Style style = UITableView::Style::grouped) {
        table = make<UITableView>(CGRect{0, 0, 390, 300}, style);
        rows->rows = {{{"Profile", Accessory::disclosureIndicator},
                       {"Notifications", Accessory::none},
                       {"Privacy", Accessory::disclosureIndicator}},
                      {{"English", Accessory::checkmark}, {"Español", Accessory::none}}};
        // Must come before the first layout, which asks for cells under this identifier.
        table->registerCell<UITableViewCell>("row");
        table->setRowHeight(44);
        table->setDataSource(rows);
        table->setDelegate(rows);
        // Creates the cells, so that cell() can find them as soon as the fixture is built.
        table->layoutIfNeeded();
    }
    // Takes the row first and the section second, the reverse of how the rows are indexed.
    std::shared_ptr<UITableViewCell> cell(std::int64_t row, std::int64_t section) const {
        return table->cellForRow(IndexPath(row, section));
    }
};

TEST(UITableViewSeparatorTest, GroupedSectionsDrawNoneUnderTheirLastRowAndPlainOnesDo) {
    // The scale is set before the table is built; it makes a hairline one pixel, or 0.5 points,
    // high.
    UIScreen::main().setScale(2);
    TableFixture grouped;
    for (auto [row, section, shown] : std::vector<std::tuple<int, int, bool>>{
             {0, 0, true}, {1, 0, true}, {2, 0, false}, {0, 1, true}, {1, 1, false}})
        EXPECT_EQ(!grouped.cell(row, section)->separatorView()->isHidden(), shown) << section << "." << row;
    // A hairline along the bottom, starting at the inset.
    EXPECT_EQ(grouped.cell(0, 0)->separatorView()->frame(), (CGRect{16, 43.5, 374, 0.5}));

    TableFixture plain(UITableView::Style::plain);
    EXPECT_FALSE(plain.cell(2, 0)->separatorView()->isHidden());

    // Inset and colour follow the table's until a cell sets its own inset; none hides every line.
    grouped.table->setSeparatorInset({0, 60, 0, 10});
    auto red = UIColor::red();
    grouped.table->setSeparatorColor(red);
    // A cell's own inset wins even when it is zero, so zero does not mean \"use the table's\".
    grouped.cell(1, 0)->setSeparatorInset({0, 0, 0, 0});
    // Frames are compared after both the table and the cells have been laid out with the new
    // settings.
    grouped.table->layoutIfNeeded();
    grouped.cell(0, 0)->layoutIfNeeded();
    grouped.cell(1, 0)->layoutIfNeeded();
    EXPECT_EQ(grouped.cell(0, 0)->separatorView()->frame(), (CGRect{60, 43.5, 320, 0.5}));
    EXPECT_EQ(grouped.cell(0, 0)->separatorView()->backgroundColor(), red);
    EXPECT_EQ(grouped.cell(1, 0)->separatorView()->frame().minX(), 0);
    grouped.table->setSeparatorStyle(UITableViewCell::SeparatorStyle::none);
    for (const auto& cell : grouped.table->visibleCells())
        EXPECT_TRUE(cell->separatorView()->isHidden());
    UIScreen::main().reset();
}

TEST(UITableViewSeparatorTest, AnAccessoryNarrowsTheContentViewByItsWidth) {
    TableFixture f;
    f.table->layoutIfNeeded();
    auto withChevron = f.cell(0, 0), plainRow = f.cell(1, 0);
    withChevron->layoutIfNeeded();
    plainRow->layoutIfNeeded();
    // The accessory takes a strip of fixed width at the right edge, as high as the row, and the
    // content view gets the rest.
    EXPECT_EQ(withChevron->contentView()->frame().width(), 390 - UITableViewCell::accessoryWidth);
    EXPECT_EQ(plainRow->contentView()->frame().width(), 390);
    EXPECT_FALSE(withChevron->accessoryGlyphView()->isHidden());
    EXPECT_TRUE(plainRow->accessoryGlyphView()->isHidden());
    EXPECT_EQ(withChevron->accessoryGlyphView()->frame(),
              (CGRect{390 - UITableViewCell::accessoryWidth, 0, UITableViewCell::accessoryWidth, 44}));
    // A reused cell given no accessory loses the old one's room.
    withChevron->setAccessoryType(Accessory::none);
    withChevron->layoutIfNeeded();
    EXPECT_EQ(withChevron->contentView()->frame().width(), 390);
    EXPECT_TRUE(withChevron->accessoryGlyphView()->isHidden());
}

TEST(UITableViewSeparatorTest, GroupedTableScreenshot) {
    UIScreen::main().setScale(2);
    // Fonts come before the table, so that its text is measured and drawn with them and matches
    // the stored picture.
    ASSERT_TRUE(UIKitTestFixtures::registerAppFonts());
    TableFixture f;
    f.table->setFrame({0, 0, 390, 340}); // room for the window's top inset and both sections
    f.table->setBackgroundColor(UIColor::make(0.95, 0.95, 0.97));
    TestDriver driver(f.table);
    // Lets pending layout finish before the table is rendered.
    driver.runLoop();
    auto shot = ViewRenderer::render(*f.table);
    auto match = TestDriver::compare(shot.get(), UIKitTestFixtures::golden("grouped-table"));
    EXPECT_TRUE(match.matches) << match.message;
    UIScreen::main().reset();
}

} // namespace

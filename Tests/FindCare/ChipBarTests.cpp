// The category and filter chip bars through the test driver: what each chip shows and is named,
// the selected look, taps reaching the delegate or the data source, and bars without a source.

#include "FindCareTestSupport.h"

#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionView.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionViewCell.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionViewDataSource.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionViewDelegate.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionView.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionViewCell.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionViewDataSource.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace VantraCore;

namespace {

// Places a chip bar in a plain host view and checks it through the test driver. The bars get their
// texts and selection from a data source and report taps to a delegate or back to the source; the
// fakes here only record those calls. Data reaches the chips on `reloadData()`, so a test sets the
// source, reloads, adds the bar and runs the loop before looking for chips. They are found by cell
// class, section and row, as in `VTFilterCollectionViewCell-0-1`.
struct Categories final : VTCategoryCollectionViewDataSource {
    std::vector<std::string> texts{"Top Results", "Speciality", "Provider", "Location"};
    std::int64_t selected = 1;
    // `at` throws for a row outside the list, so a bar asking for too many chips fails loudly.
    std::string dataFor(const Foundation::IndexPath& indexPath) const override {
        return texts.at(std::size_t(indexPath.row()));
    }
    // Depends on `selected` alone, which a tap doesn't change. Row 1, "Speciality", stays selected
    // throughout.
    bool isSelected(const Foundation::IndexPath& indexPath) const override {
        return indexPath.row() == selected;
    }
    std::int64_t numberOfItems() const override { return std::int64_t(texts.size()); }
};

struct Taps final : VTCategoryCollectionViewDelegate {
    std::vector<std::int64_t> rows;
    void categoryCollectionView(VTCategoryCollectionView&, const Foundation::IndexPath& indexPath) override {
        rows.push_back(indexPath.row());
    }
};

struct Filters final : VTFilterCollectionViewDataSource {
    std::vector<std::string> texts{"female", "Spanish", "Hospital"};
    std::vector<std::int64_t> removed;
    std::string filterAt(const Foundation::IndexPath& indexPath) const override {
        return texts.at(std::size_t(indexPath.row()));
    }
    std::int64_t numberOfFilters() const override { return std::int64_t(texts.size()); }
    // Only logs the index and leaves `texts` alone, so the count stays at three and the test can
    // tell a request to remove from a removal.
    void removeDataAt(std::int64_t index) override { removed.push_back(index); }
};

// Both bars share position and width and differ only in height: 42 for categories, 48 for filters.
template <class Bar> std::shared_ptr<Bar> makeBar(CGFloat height) {
    return make<Bar>(CGRect{0, 100, 390, height}, std::make_shared<UICollectionViewFlowLayout>());
}

TEST(ChipBars, CategoryChipsShowTheSelectedOneInThePrimaryColourAsCapsules) {
    auto host = UIView::make();
    TestDriver driver(host);
    auto bar = makeBar<VTCategoryCollectionView>(42);
    auto source = std::make_shared<Categories>();
    auto taps = std::make_shared<Taps>();
    bar->setViewDataSource(source);
    bar->setViewDelegate(taps);
    bar->reloadData(); // the owner reloads after setting the source
    host->addSubview(bar);
    driver.runLoop();

    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        auto cell = std::dynamic_pointer_cast<VTCategoryCollectionViewCell>(
            driver.find("VTCategoryCollectionViewCell-0-" + std::to_string(row)));
        ASSERT_TRUE(cell) << driver.dumpTree();
        // Matches the default of `Categories::selected`. The selected chip swaps colours: white
        // text on primary, where the others have dark text on white.
        const bool selected = row == 1;
        EXPECT_EQ(cell->backgroundColor(), selected ? VantraColor::primary() : VantraColor::white());
        EXPECT_EQ(cell->titleLabel()->textColor(), selected ? VantraColor::white() : VantraColor::dark());
        EXPECT_EQ(cell->titleLabel()->text(), source->texts[std::size_t(row)]);
        // Half the height makes the ends full semicircles: a chip 30 high needs a radius of 15.
        EXPECT_DOUBLE_EQ(cell->layer()->cornerRadius(), cell->frame().size.height / 2);
        // Without this a collapsed cell would pass the line above, as 0 equals 0 / 2.
        EXPECT_GT(cell->frame().size.height, 20);
    }
    // Row 1 is already selected, and its tap must still reach the delegate.
    ASSERT_TRUE(driver.tap("VTCategoryCollectionViewCell-0-1"));
    ASSERT_TRUE(driver.tap("VTCategoryCollectionViewCell-0-3"));
    EXPECT_EQ(taps->rows, (std::vector<std::int64_t>{1, 3}));
    // The look changes only when the owner reloads.
    auto third = std::dynamic_pointer_cast<VTCategoryCollectionViewCell>(
        driver.find("VTCategoryCollectionViewCell-0-3"));
    EXPECT_EQ(third->backgroundColor(), VantraColor::white());
    // Compared after both taps, so the picture has row 1 selected and row 3 plain.
    EXPECT_TRUE(driver.matchesGolden(TestSupport::sourceDirectory() / "Tests/FindCare/golden/categoryBar.png")
                    .matches);
}

TEST(ChipBars, FilterChipsShowCapitalsAndTheirCancelButtonAsksToRemoveThatPosition) {
    auto host = UIView::make();
    TestDriver driver(host);
    auto bar = makeBar<VTFilterCollectionView>(48);
    auto source = std::make_shared<Filters>();
    bar->setViewDataSource(source);
    bar->reloadData();
    host->addSubview(bar);
    driver.runLoop();

    // The source gives "female"; the capitals are made for display.
    EXPECT_TRUE(driver.findText("FEMALE")) << driver.dumpTree();
    auto second =
        std::dynamic_pointer_cast<VTFilterCollectionViewCell>(driver.find("VTFilterCollectionViewCell-0-1"));
    ASSERT_TRUE(second);
    // The tag carries the chip's row, the same number the source is later asked to remove.
    EXPECT_EQ(second->tag(), 1);
    EXPECT_EQ(second->layer()->borderWidth(), 1);
    // The tap goes to the button inside the chip, since the chip itself doesn't react.
    ASSERT_TRUE(driver.tap(second->cancelButton()));
    EXPECT_EQ(source->removed, std::vector<std::int64_t>{1});
    // The bar does not reload itself.
    EXPECT_EQ(bar->numberOfItemsInSection(0), 3);
    // A tap on the chip beside its button does nothing.
    ASSERT_TRUE(driver.tap("VTFilterCollectionViewCell-0-0"));
    // Still the one entry from the cancel button.
    EXPECT_EQ(source->removed.size(), 1u);
    EXPECT_TRUE(
        driver.matchesGolden(TestSupport::sourceDirectory() / "Tests/FindCare/golden/filterBar.png").matches);
}

// Neither bar is given a source or reloaded, yet both are laid out. They must answer with zero
// items and not fail on the missing source.
TEST(ChipBars, BarsWithoutADataSourceShowNoChips) {
    auto host = UIView::make();
    TestDriver driver(host);
    auto categories = makeBar<VTCategoryCollectionView>(42);
    auto filters = makeBar<VTFilterCollectionView>(48);
    host->addSubview(categories);
    host->addSubview(filters);
    driver.runLoop();
    EXPECT_EQ(categories->numberOfItemsInSection(0), 0);
    EXPECT_EQ(filters->numberOfItemsInSection(0), 0);
    EXPECT_FALSE(driver.find("VTCategoryCollectionViewCell-0-0"));
}

} // namespace

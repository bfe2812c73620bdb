// The dashboard's rows: the carousel rows keep their height whatever they hold, pass a tapped
// card on as (row, index path) and drop it without a delegate; the placeholder rows show their
// titles without a selection highlight.

#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIView.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardDataSource.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewDataSource.h"
#include "VantraCore/Modules/Home/TableViewCells/HealthGuideTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/LabTestResultsTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/PaymentDueTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/PromotionalTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/RxReadyForRefillTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/VTClinicListTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/VTDoctorListTableCell.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace UIKit;

namespace {

// Implements both card sources, so that the same objects can fill the clinics row and the doctors
// row.
struct Card final : ProfileCardDataSource, SmallCardCollectionViewDataSource {
    explicit Card(std::string name) : name(std::move(name)) {}
    std::string imageURLString() const override { return ""; }
    std::string title() const override { return name; }
    std::string subTitle() const override { return "Family Medicine"; }
    std::string cardImageURLString() const override { return ""; }
    std::string cardTitle() const override { return name; }
    std::string cardSubTitle() const override { return "1 Main St"; }
    std::string name;
};

// Both callbacks write to one list, with the row as a plain table cell, so the shared check below
// need not know which kind of row was tapped.
struct RecordingRowDelegate final : VTClinicListTableCellDelegate, VTDoctorListTableCellDelegate {
    void didSelectClinic(VTClinicListTableCell& cell, const Foundation::IndexPath& indexPath) override {
        taps.emplace_back(&cell, indexPath.item());
    }
    void didSelectDoctor(VTDoctorListTableCell& cell, const Foundation::IndexPath& indexPath) override {
        taps.emplace_back(&cell, indexPath.item());
    }
    std::vector<std::pair<UITableViewCell*, std::int64_t>> taps;
};

// The list type comes from the row. The caller has to name the row, as there is no argument to
// deduce it from.
template <class Row> typename Row::Items cards() {
    return {std::make_shared<Card>("Ann"), std::make_shared<Card>("Bea"), std::make_shared<Card>("Cleo")};
}

// Hosts the row at the screen's width and sizes it as a table would.
template <class Row> std::shared_ptr<Row> hostedRow(TestDriver& driver, const std::shared_ptr<UIView>& host) {
    auto row = make<Row>(UITableViewCell::CellStyle::default_, "row");
    // The width is fixed at 390 and the height is whatever the row's own layout asks for, so a
    // clinics row should get the frame {0, 100, 390, 212}.
    row->setFrame({0, 100, 390, row->systemLayoutSizeFitting({390, 0}).height});
    host->addSubview(row);
    driver.runLoop();
    return row;
}

// The steps build on one another: an empty row, three cards, a tap without a delegate, a tap with
// one, a shorter list, and a tap after the delegate is gone.
template <class Row> void expectCarouselRow(CGFloat height) {
    auto host = UIView::make();
    TestDriver driver(host);
    auto row = hostedRow<Row>(driver, host);
    EXPECT_EQ(row->frame().height(), height) << "empty";
    row->configureCell(cards<Row>());
    driver.runLoop();
    // Measured afresh, because the frame was set by hand when the row was hosted and would not
    // show a changed wish.
    EXPECT_EQ(row->systemLayoutSizeFitting({390, 0}).height, height) << "with cards";
    EXPECT_EQ(row->selectionStyle(), UITableViewCell::SelectionStyle::none);

    // The third card may lie past the screen's edge: the carousel is scrolled to it, as a finger would.
    row->collectionView()->scrollToItem({2, 0}, UICollectionViewScrollPosition::centeredHorizontally, false);
    driver.runLoop();
    ASSERT_TRUE(driver.tapText("Cleo")); // no delegate: dropped
    auto delegate = std::make_shared<RecordingRowDelegate>();
    row->setDelegate(delegate);
    ASSERT_TRUE(driver.tapText("Cleo"));
    // Exactly one entry: the tap made before the delegate was set must not be delivered late.
    ASSERT_EQ(delegate->taps.size(), 1u);
    EXPECT_EQ(delegate->taps[0].first, row.get());
    // Items count from zero, so "Cleo", the third card, is item 2.
    EXPECT_EQ(delegate->taps[0].second, 2);

    // The list shrinks from three cards to one while the carousel stands at the third, so it is
    // scrolled back to the first item before looking for "Dora".
    row->configureCell({std::make_shared<Card>("Dora")});
    row->collectionView()->scrollToItem({0, 0}, UICollectionViewScrollPosition::centeredHorizontally, false);
    driver.runLoop();
    EXPECT_FALSE(driver.findText("Cleo")) << "a new list replaces the cards";
    EXPECT_TRUE(driver.findText("Dora"));
    delegate.reset();
    // The tap returns true when it lands on the card, whether or not a delegate hears of it, as
    // the first tap on "Cleo" showed.
    EXPECT_TRUE(driver.tapText("Dora")) << "a released delegate hears nothing and nothing fails";
}

// The height is the one value that differs between the two carousel tests; both rows are held to
// the same behaviour by the shared check.
TEST(HomeDashboardRowTest, TheClinicsRowIs212PointsHighAndReportsTheTappedCard) {
    expectCarouselRow<VTClinicListTableCell>(212);
}

TEST(HomeDashboardRowTest, TheDoctorsRowIs222PointsHighAndReportsTheTappedCard) {
    expectCarouselRow<VTDoctorListTableCell>(222);
}

// The rows are only made, not configured, so title and selection style have to be in place after
// construction.
TEST(HomeDashboardRowTest, PlaceholderRowsShowTheirTitlesWithoutAHighlight) {
    const std::vector<std::pair<std::shared_ptr<UITableViewCell>, std::string>> rows = {
        {make<LabTestResultsTableCell>(), "Lab Test Results"},
        {make<PaymentDueTableCell>(), "Payment Due"},
        {make<RxReadyForRefillTableCell>(), "RX Ready for Refill"},
        {make<PromotionalTableCell>(), "Promotional Cards"},
        {make<HealthGuideTableCell>(), "Health Guide"},
    };
    for (const auto& [row, title] : rows) {
        EXPECT_EQ(row->textLabel()->text(), title);
        EXPECT_EQ(row->selectionStyle(), UITableViewCell::SelectionStyle::none) << title;
    }
}

} // namespace

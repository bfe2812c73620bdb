// The appointment card and its icon rows: row order for upcoming appointments, hidden rows and
// header picture on reuse, the identifiers the index gives, and what VoiceOver reads per section.

#include "VantraCore/Modules/Appointments/AppointmentList/AppointmentImages.h"
#include "VantraCore/Modules/FindCare/Common/VTAppointmentCellDatasource.h"
#include "VantraCore/Modules/FindCare/Common/VTAppointmentTableCell.h"
#include "VantraCore/Modules/FindCare/Common/VTIconTitleView.h"

#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using VantraCore::AppointmentCategory;
using VantraCore::IconTitleData;
using VantraCore::VTAppointmentImageType;
using VantraCore::VTAppointmentTableCell;
using VantraCore::VTIconTitleView;

// A full set of card data by default; a test resets one of the optionals to take that row's data
// away.
struct Card : VantraCore::VTAppointmentCellDatasource {
    std::string heading = "Annual Physical";
    std::optional<IconTitleData> practitioner =
        IconTitleData{"Anna Berg, MD", VTAppointmentImageType::practitioner};
    std::optional<IconTitleData> date =
        IconTitleData{"Monday, Mar 1 at 9:00 AM", VTAppointmentImageType::calendar};
    std::optional<IconTitleData> visit =
        IconTitleData{"Main Street Clinic", VTAppointmentImageType::location};
    std::string title() const override { return heading; }
    std::optional<IconTitleData> practionerInfo() const override { return practitioner; }
    std::optional<IconTitleData> calenderInfo() const override { return date; }
    std::optional<IconTitleData> visitInfo() const override { return visit; }
};

struct CardTest : ::testing::Test {
    // The cell has to be declared before the driver, which is built from it.
    std::shared_ptr<VTAppointmentTableCell> cell = make<VTAppointmentTableCell>();
    TestDriver driver{cell};

    // Below the status bar, so the safe area does not reach into the card.
    CardTest() { cell->setFrame({0, 100, 358, 400}); }

    // The rows in arranged order after the title line, by their label's text.
    std::vector<std::string> rowOrder() {
        // Hidden rows stay among the arranged views, so they are listed as "-" and keep their
        // place. The title line is no VTIconTitleView and drops out through the failed cast.
        std::vector<std::string> order;
        for (const auto& view : rows()->arrangedSubviews())
            if (auto row = std::dynamic_pointer_cast<VTIconTitleView>(view))
                order.push_back(row->isHidden() ? "-" : row->titleLabel()->text().value_or(""));
        return order;
    }
    // Finds the rows by position: the content view's first subview is the card, the card's first
    // subview the main stack, and that stack's second arranged view holds the rows. The casts are
    // unchecked, so a change to the cell's nesting has to be followed here.
    std::shared_ptr<UIStackView> rows() {
        auto main =
            std::static_pointer_cast<UIStackView>(cell->contentView()->subviews().at(0)->subviews().at(0));
        return std::static_pointer_cast<UIStackView>(main->arrangedSubviews().at(1));
    }
    std::shared_ptr<UIView> card() { return cell->contentView()->subviews().at(0); }
};

TEST_F(CardTest, UpcomingAppointmentsShowTheDateFirstAndReconfiguringNeverLosesARow) {
    const Card data;
    // The sequence switches the order both ways and also repeats false, so a cell is reconfigured
    // with and without a change of order.
    for (bool upcoming : {true, false, true, false, false, true}) {
        cell->configure(data, nullptr, upcoming);
        driver.runLoop();
        const std::vector<std::string> expected =
            upcoming
                ? std::vector<std::string>{"Monday, Mar 1 at 9:00 AM", "Anna Berg, MD", "Main Street Clinic"}
                : std::vector<std::string>{"Anna Berg, MD", "Monday, Mar 1 at 9:00 AM", "Main Street Clinic"};
        EXPECT_EQ(rowOrder(), expected) << "upcoming " << upcoming;
        // The title line and three rows. A row lost or inserted twice while being moved would
        // change this count, even where the texts looked right.
        EXPECT_EQ(rows()->arrangedSubviews().size(), 4u);
    }
}

// One cell goes through three configurations, from full to nearly empty, so whatever the earlier
// one left behind would show up in the later checks.
TEST_F(CardTest, RowsWithoutDataAndAMissingHeaderPictureTakeNoSpace) {
    Card full;
    cell->configure(full, VantraCore::image(VantraCore::AppointmentImages::todayAppointment), true);
    driver.runLoop();
    EXPECT_FALSE(cell->headerImageView()->isHidden());
    EXPECT_EQ(cell->headerImageView()->frame().height(), 200);

    // Reused for a card with no date and no picture: the practitioner and visit rows stand 8
    // points apart and the picture's height is gone.
    Card partial;
    partial.date.reset();
    // Without the third argument the practitioner comes first, as for a card that is not upcoming.
    cell->configure(partial, nullptr);
    driver.runLoop();
    EXPECT_TRUE(cell->headerImageView()->isHidden());
    EXPECT_EQ(rowOrder(), (std::vector<std::string>{"Anna Berg, MD", "-", "Main Street Clinic"}));
    const auto& arranged = rows()->arrangedSubviews();
    // Index 0 is the title line, 1 the practitioner, 2 the hidden date and 3 the visit. A gap of 8
    // means a single spacing: the hidden row adds neither height nor a second gap.
    EXPECT_EQ(arranged.at(3)->frame().minY() - arranged.at(1)->frame().maxY(), 8);

    // Only the title line: 16 points above the title, 24 below it, inside the 8-point cell inset.
    Card bare;
    bare.practitioner.reset();
    bare.date.reset();
    bare.visit.reset();
    cell->configure(bare, nullptr);
    driver.runLoop();
    // The cell is shrunk to the height its content asks for at a width of 358. In the 400-point
    // frame the space below the title would measure the leftover and not the card's own margin.
    cell->setFrame({0, 100, 358, cell->contentView()->systemLayoutSizeFitting({358, 0}).height});
    driver.runLoop();
    const auto title = rows()->arrangedSubviews().at(0)->subviews().at(0);
    // Converted into the card's coordinates, so that both distances are measured from the card's
    // edges and not from the title line or the cell.
    const auto titleInCard = title->convert(title->bounds(), card().get());
    EXPECT_EQ(titleInCard.minY(), 16);
    EXPECT_EQ(card()->bounds().height() - titleInCard.maxY(), 24);
    EXPECT_EQ(card()->frame().minY(), 8);
}

TEST_F(CardTest, TheIndexTagsTheCardAndEveryRow) {
    // A row on its own, outside any cell, so nothing has given it an index.
    auto row = make<VTIconTitleView>();
    EXPECT_EQ(row->titleLabel()->accessibilityIdentifier(), "") << "no index yet, no identifier";

    cell->configure(Card{}, nullptr);
    EXPECT_NE(driver.find("titleLabel-"), nullptr) << "an unset index leaves the dash";
    // The index is set after configure, so it has to reach the views that already exist.
    cell->setIndex("4");
    EXPECT_EQ(cell->navigationIcon()->accessibilityIdentifier(), "navigationIcon-4");
    int labels = 0, icons = 0;
    // A std::function and not a plain auto lambda, because it calls itself for the subviews. Each
    // comparison adds 1 when true.
    std::function<void(const std::shared_ptr<UIView>&)> count = [&](const std::shared_ptr<UIView>& view) {
        labels += view->accessibilityIdentifier() == "titleLabel-4";
        icons += view->accessibilityIdentifier() == "iconView-4";
        for (const auto& subview : view->subviews())
            count(subview);
    };
    // The whole tree is walked because find would stop short of proving that every label and icon
    // was tagged; exact totals show a row that was missed.
    count(cell);
    EXPECT_EQ(labels, 4) << "the card's title and the three row labels";
    EXPECT_EQ(icons, 3);
}

TEST_F(CardTest, VoiceOverReadsTheCardAndOnlyTodayAndUpcomingCardsGetAHint) {
    Card scheduled;
    // No visit, so the spoken label further down ends in ", ": the missing part leaves its
    // separator in place.
    scheduled.visit.reset();
    struct Case {
        std::optional<AppointmentCategory> section;
        bool hinted;
    };
    // In this order, so each card reuses one that had a hint before.
    const Case cases[] = {{AppointmentCategory::today, true},    {AppointmentCategory::toBeScheduled, false},
                          {AppointmentCategory::upcoming, true}, {AppointmentCategory::past, false},
                          {AppointmentCategory::today, true},    {std::nullopt, false}};
    for (const auto& c : cases) {
        // Set before configure, so the reused card is filled in with its new section already
        // known.
        cell->sectionType = c.section;
        cell->configure(scheduled, nullptr);
        // The card view, not the cell, is the element VoiceOver lands on.
        EXPECT_TRUE(card()->isAccessibilityElement());
        EXPECT_TRUE(contains(card()->accessibilityTraits(), UIAccessibilityTraits::button));
        EXPECT_EQ(card()->accessibilityLabel(), "Annual Physical, Anna Berg, MD, Monday, Mar 1 at 9:00 AM, ");
        // Only the presence of a hint is checked, not its wording. The cases without one follow
        // cases that had one, so a hint left over from reuse would fail here.
        EXPECT_EQ(card()->accessibilityHint().empty(), !c.hinted);
    }
}

} // namespace

// The time-slot grid: 80 × 32 chips three to a row at 320 points, a tap selects its chip and a
// second tap on it clears the selection, a new list clears it too, and content-height changes
// go to the sizing delegate and then the owner, only when the size really changed.

#include "AppTestSupport/TextContrast.h"

#include "Foundation/Date.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UILabel.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Views/TimeSlotDataSource.h"
#include "VantraCore/Modules/Common/Views/TimeSlotView.h"
#include "VantraCore/Modules/Common/Views/TimeSlotViewDelegate.h"
#include "VantraCore/Modules/Common/Views/TimeSlotViewUpdateDelegate.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using VantraCore::TimeSlotDataSource;
using VantraCore::TimeSlotView;
using VantraCore::VantraColor;

// A slot that differs from the others only by title. Each one runs from 0 to 1800 seconds, half an
// hour, whatever its title says.
class Slot : public TimeSlotDataSource {
public:
    explicit Slot(std::string title) : title_(std::move(title)) {}
    std::string timeSlotTitle() const override { return title_; }
    Foundation::Date timeSlotStart() const override {
        return Foundation::Date::fromTimeIntervalSinceReferenceDate(0);
    }
    Foundation::Date timeSlotEnd() const override {
        return Foundation::Date::fromTimeIntervalSinceReferenceDate(1800);
    }

private:
    std::string title_;
};

// Hears both delegates in one log, so their order shows.
class Owner : public VantraCore::TimeSlotViewDelegate, public VantraCore::TimeSlotViewUpdateDelegate {
public:
    std::vector<std::string> log;
    void didSelectItem(TimeSlotView&, const std::shared_ptr<TimeSlotDataSource>& item) override {
        // A null item is how the view reports a cleared selection; it is logged as "none".
        log.push_back("selected " + (item ? item->timeSlotTitle() : std::string("none")));
    }
    void timeSlotViewDidChangeContentSize() override { log.push_back("size changed"); }
    void updateTimeSlotViewHeight(CGFloat height) override {
        // The cast drops any fraction, so the log compares whole points only.
        log.push_back("height " + std::to_string(int(height)));
    }
};

// Hours count up from 9 without wrapping: four slots end at "12:00 AM" and seven at "15:00 AM".
// The titles stay unique, which the lookup by text in Grid relies on.
TimeSlotView::Slots slots(int count) {
    TimeSlotView::Slots list;
    for (int i = 0; i < count; ++i)
        list.push_back(std::make_shared<Slot>(std::to_string(9 + i) + ":00 AM"));
    return list;
}

// Hosts a 320-point grid whose two delegates are the same Owner, set before the first run of the
// loop so that nothing goes unheard.
struct Grid {
    std::shared_ptr<TimeSlotView> view = make<TimeSlotView>(CGRect{0, 0, 320, 300});
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    TestDriver driver{view};
    Grid() {
        view->setDelegate(owner);
        view->setUiDelegate(owner);
        driver.runLoop();
    }
    void show(int count) {
        view->setTimeSlots(slots(count));
        driver.runLoop();
    }
    // Climbs from the label with this text to the cell around it. Null means the text is not on
    // screen or is not in a cell.
    std::shared_ptr<UICollectionViewCell> chip(const std::string& text) const {
        for (auto view = driver.findText(text); view; view = view->superview())
            if (auto cell = std::dynamic_pointer_cast<UICollectionViewCell>(view))
                return cell;
        return nullptr;
    }
    // The chip's background is its first subview after the content view.
    bool looksSelected(const std::string& text) const {
        // The text must be on screen, since its label is used without a check. The colour compared
        // is that of the label's direct superview.
        auto cell = chip(text);
        auto label = std::dynamic_pointer_cast<UILabel>(driver.findText(text));
        const bool selected =
            label->superview()->backgroundColor()->cgColor() == VantraColor::primary()->cgColor();
        // Each call also checks the text colour, white on a primary background and primary
        // otherwise, so a chip with only half its state updated fails here.
        EXPECT_EQ(label->textColor()->cgColor(),
                  (selected ? VantraColor::white() : VantraColor::primary())->cgColor());
        return cell && selected;
    }
};

TEST(TimeSlotViewTest, ChipsAreAQuarterOfTheWidthThreeToARow) {
    Grid grid;
    grid.show(4);
    const CGRect first = grid.chip("9:00 AM")->frame();
    // A quarter of 320 is 80.
    EXPECT_EQ(first.size, (CGSize{80, 32}));
    EXPECT_EQ(first.minX(), 8);
    // The third chip is still at the top. The fourth starts the second row, one chip height and an
    // 8-point gap lower.
    EXPECT_EQ(grid.chip("11:00 AM")->frame().minY(), 0);
    EXPECT_EQ(grid.chip("12:00 AM")->frame().minY(), 32 + 8);
    // The free width is split evenly: (320 - 80) / 2 = 120.
    EXPECT_EQ(grid.chip("12:00 AM")->frame().minX(), (320 - 80) / 2)
        << "a lone chip sits in the middle of its row";
}

TEST(TimeSlotViewTest, ATapSelectsAChipAndASecondTapClearsIt) {
    Grid grid;
    grid.show(3);
    // Drops the size notices from the first layout, leaving only selections to compare.
    grid.owner->log.clear();
    ASSERT_TRUE(grid.driver.tap(grid.chip("10:00 AM")));
    EXPECT_EQ(grid.view->selectedRow(), 1);
    EXPECT_TRUE(grid.looksSelected("10:00 AM"));
    EXPECT_FALSE(grid.looksSelected("9:00 AM"));
    // Run while one chip is selected and two are not, so both colour pairs are measured.
    EXPECT_EQ(TextContrast::failures(*grid.view), std::vector<std::string>{}) << "both states read";

    // Tapping another chip moves the selection directly. The log below has no "selected none"
    // between the two titles.
    ASSERT_TRUE(grid.driver.tap(grid.chip("11:00 AM")));
    EXPECT_FALSE(grid.looksSelected("10:00 AM"));
    ASSERT_TRUE(grid.driver.tap(grid.chip("11:00 AM")));
    EXPECT_EQ(grid.view->selectedRow(), -1);
    EXPECT_FALSE(grid.looksSelected("11:00 AM"));
    EXPECT_EQ(grid.owner->log,
              (std::vector<std::string>{"selected 10:00 AM", "selected 11:00 AM", "selected none"}));

    // Gives the new list a selection to clear.
    ASSERT_TRUE(grid.driver.tap(grid.chip("9:00 AM")));
    grid.show(3); // a new list clears the selection
    EXPECT_EQ(grid.view->selectedRow(), -1);
    EXPECT_FALSE(grid.looksSelected("9:00 AM"));
}

TEST(TimeSlotViewTest, ContentHeightChangesReachTheSizerThenTheOwnerOnlyWhenTheSizeChanges) {
    Grid grid;
    grid.show(3);
    // The log was not cleared before this, so the empty grid's first layout reported nothing.
    EXPECT_EQ(grid.owner->log, (std::vector<std::string>{"height 32", "size changed"}));
    grid.owner->log.clear();
    grid.show(2); // still one row
    EXPECT_TRUE(grid.owner->log.empty());
    // Seven chips fill rows of 3, 3 and 1, so the height is 3 × 32 + 2 × 8 = 112.
    grid.show(7); // three rows
    EXPECT_EQ(grid.owner->log,
              (std::vector<std::string>{"height " + std::to_string(3 * 32 + 2 * 8), "size changed"}));
    grid.owner->log.clear();
    // An absent list acts like an empty one: the chips go and the height falls to 0.
    grid.view->setTimeSlots(std::nullopt);
    grid.driver.runLoop();
    EXPECT_EQ(grid.owner->log, (std::vector<std::string>{"height 0", "size changed"}));
    EXPECT_FALSE(grid.driver.findText("9:00 AM"));
}

} // namespace

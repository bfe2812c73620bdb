// The selection row: the round mark and dark title only when selected (no room kept for the
// mark otherwise), an empty title hidden while the mark still follows the state, a wrapped title
// with the mark centred, and identifiers carrying the title.

#include "UIKit/Layout/LayoutLog.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UILabel.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Views/VTTitleSelectionView.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using VantraCore::VantraColor;

struct Row {
    std::shared_ptr<VantraCore::VTTitleSelectionView> view =
        make<VantraCore::VTTitleSelectionView>(CGRect{0, 0, 390, 60});
    TestDriver driver{view};
    void configure(const std::string& title, bool selected) {
        view->configureView(title, selected);
        driver.runLoop();
    }
    std::shared_ptr<UIView> part(const std::string& name, const std::string& title) const {
        return driver.find(name + "-" + title);
    }
};

TEST(VTTitleSelectionViewTest, OnlyTheSelectedRowShowsTheRoundMarkAndADarkTitle) {
    Row row;
    row.configure("Other", false);
    auto title = std::dynamic_pointer_cast<UILabel>(row.part("titleLabel", "Other"));
    auto mark = row.part("checkBoxImage", "Other");
    auto stack = row.part("stackView", "Other");
    ASSERT_TRUE(title && mark && stack);
    EXPECT_FALSE(row.driver.isVisible(*mark));
    EXPECT_EQ(title->textColor()->cgColor(), VantraColor::greyDark()->cgColor());
    EXPECT_EQ(title->frame().width(), 390 - 40) << "no room is kept for a hidden mark";
    EXPECT_EQ(stack->accessibilityHint(), "Not selected");

    row.configure("Other", true);
    EXPECT_TRUE(row.driver.isVisible(*mark));
    EXPECT_EQ(title->textColor()->cgColor(), VantraColor::dark()->cgColor());
    EXPECT_EQ(mark->convert(mark->bounds(), row.view.get()), (CGRect{390 - 20 - 24, 18, 24, 24}));
    EXPECT_EQ(mark->layer()->cornerRadius(), 12);
    EXPECT_TRUE(mark->layer()->masksToBounds());
    EXPECT_EQ(stack->accessibilityLabel(), "Other");
    EXPECT_EQ(stack->accessibilityHint(), "Selected");
}

TEST(VTTitleSelectionViewTest, AnEmptyTitleIsHiddenWhileTheMarkFollowsTheState) {
    Row row;
    // The mark alone cannot fill the row's stack at 24 points: the layout reports the conflict
    // and breaks the mark's width, as the platform does.
    std::vector<std::string> conflicts;
    auto previous = LayoutLog::setSink([&](const std::string& line) { conflicts.push_back(line); });
    row.configure("", true);
    LayoutLog::setSink(previous);
    auto title = row.driver.find("titleLabel");
    auto mark = row.driver.find("checkBoxImage");
    ASSERT_TRUE(title && mark);
    EXPECT_FALSE(row.driver.isVisible(*title));
    EXPECT_TRUE(row.driver.isVisible(*mark));
    row.configure("", false);
    EXPECT_FALSE(row.driver.isVisible(*mark));
}

TEST(VTTitleSelectionViewTest, ALongTitleWrapsAndTheMarkStaysInTheMiddle) {
    Row row;
    row.view->setFrame({0, 0, 200, 200});
    const std::string reason = "I need to change the time of my appointment to another week";
    row.configure(reason, true);
    auto title = row.part("titleLabel", reason);
    auto mark = row.part("checkBoxImage", reason);
    ASSERT_TRUE(title && mark);
    EXPECT_GT(title->frame().height(), 30) << "several lines";
    const CGRect markFrame = mark->convert(mark->bounds(), row.view.get());
    EXPECT_DOUBLE_EQ(markFrame.midY(), 100);
}

} // namespace

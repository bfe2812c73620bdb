/*
 * Checks a navigation bar of 390 by 64 points from the outside, through a driver that finds its
 * subviews by identifier. Taps go from the driver through the buttons to a delegate that records
 * them, while titles, progress and hidden flags go from the bar's setters to the subviews, where
 * the tests read them back. The main screen is shared state: the fixture resets it before and
 * after a test, because some tests change its scale or text size.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "TestSupport/TemporaryDirectory.h"
#include "Typorum/Elements/TypographyButton.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIProgressView.h"
#include "UIKit/UIScreen.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationBar.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// The calls are kept in order, so a test can tell a repeated or swapped action from the right one.
struct RecordingContainer : VTNavigationBarDelegate {
    std::vector<std::string> calls;
    void leftButtonAction() override { calls.push_back("left"); }
    void rightButtonAction() override { calls.push_back("right"); }
};

// The bar as the booking container places it: full width, 64 points high, on white.
class BookingBar : public testing::Test {
protected:
    // The fonts are registered once for the suite, before the first bar is made.
    static void SetUpTestSuite() { CoreTestSupport::registerAppFonts(); }
    void SetUp() override {
        UIKit::UIScreen::main().reset();
        bar = UIKit::make<VTNavigationBar>(UIKit::CGRect{0, 0, 390, 64});
        bar->setBackgroundColor(VantraColor::white());
        root->addSubview(bar);
        driver = std::make_unique<UIKit::TestDriver>(root);
        driver->runLoop();
    }
    // The reset keeps a changed scale or text size from reaching tests that run later in the same
    // process.
    void TearDown() override { UIKit::UIScreen::main().reset(); }
    UIKit::UIView& view(const std::string& identifier) {
        auto found = driver->find(identifier);
        EXPECT_TRUE(found) << identifier;
        return *found;
    }

    std::shared_ptr<UIKit::UIView> root = UIKit::make<UIKit::UIView>();
    std::shared_ptr<VTNavigationBar> bar;
    // The driver is declared last and so is destroyed first, while the bar and the root view still
    // exist.
    std::unique_ptr<UIKit::TestDriver> driver;
};

} // namespace

TEST_F(BookingBar, TapsReachTheDelegateOnceEach) {
    auto container = std::make_shared<RecordingContainer>();
    // The test holds the only lasting owner of the container, which the second half of the test
    // relies on.
    bar->setDelegate(container);
    ASSERT_TRUE(driver->tap("backButton"));
    EXPECT_EQ(container->calls, std::vector<std::string>{"left"});
    ASSERT_TRUE(driver->tap("cancelButton"));
    EXPECT_EQ(container->calls, (std::vector<std::string>{"left", "right"}));

    container.reset(); // the bar does not keep its delegate
    EXPECT_FALSE(bar->delegate());
    // With the delegate gone, the buttons still take taps and the bar must do without a receiver.
    EXPECT_TRUE(driver->tap("backButton"));
    EXPECT_TRUE(driver->tap("cancelButton"));
}

TEST_F(BookingBar, ButtonsShowUntilHiddenAndPropertiesReachTheSubviews) {
    // Both flags read true while the buttons are visible, so a flag's start value says nothing
    // about what is on screen until its setter has been called.
    EXPECT_TRUE(bar->isBackHidden());
    EXPECT_TRUE(bar->isRightButtonHidden());
    EXPECT_TRUE(driver->isVisible(view("backButton"))) << "the start values are not pushed";
    EXPECT_TRUE(driver->isVisible(view("cancelButton")));
    // The flag is already true at this point, yet the call must hide the button. A setter that
    // skipped unchanged values would leave it showing.
    bar->setIsBackHidden(true);
    bar->setIsRightButtonHidden(true);
    EXPECT_FALSE(driver->isVisible(view("backButton")));
    EXPECT_FALSE(driver->tap("cancelButton"));
    bar->setIsBackHidden(false);
    EXPECT_TRUE(driver->isVisible(view("backButton")));

    auto& title = dynamic_cast<UIKit::UILabel&>(view("navigationTitle"));
    // The title starts with no text at all. After an empty title is set, further down, either no
    // text or an empty one is accepted.
    EXPECT_FALSE(title.text());
    bar->setNavTitle("Reason for visit");
    EXPECT_EQ(title.text(), "Reason for visit");
    bar->setNavTitle("");
    EXPECT_EQ(title.text().value_or(""), "");

    auto& progress = dynamic_cast<UIKit::UIProgressView&>(view("progressView"));
    bar->setProgressRatio(0.5f);
    // The value 0.5 is exact in binary, so plain equality is enough.
    EXPECT_EQ(progress.progress(), 0.5f);
    EXPECT_EQ(bar->progressRatio(), 0.5f);
}

TEST_F(BookingBar, ElementOrderHintsAndLayout) {
    // VoiceOver follows this explicit list, which puts the progress last.
    auto elements = bar->accessibilityElements();
    ASSERT_TRUE(elements);
    std::vector<std::string> order;
    for (const auto& element : *elements)
        order.push_back(element->accessibilityIdentifier());
    EXPECT_EQ(order,
              (std::vector<std::string>{"backButton", "navigationTitle", "cancelButton", "progressView"}));
    EXPECT_EQ(view("navigationTitle").accessibilityTraits(), UIKit::UIAccessibilityTraits::header);
    EXPECT_EQ(view("backButton").accessibilityHint(), "Goes back to the previous step.");
    EXPECT_EQ(view("cancelButton").accessibilityHint(), "Stops scheduling this appointment.");
    EXPECT_EQ(dynamic_cast<UIKit::UIButton&>(view("cancelButton")).currentTitle(), "Cancel");

    EXPECT_EQ(view("backButton").frame(), (UIKit::CGRect{8, 12, 40, 40}));
    // The button ends at 306 + 64 = 370, 20 points from the trailing edge. The title's span of 60
    // to 294 leaves 12 points on either side, after the back button's end at 48 and before 306.
    EXPECT_EQ(view("cancelButton").frame(), (UIKit::CGRect{306, 12, 64, 40}));
    EXPECT_EQ(view("navigationTitle").frame().minX(), 60);
    EXPECT_EQ(view("navigationTitle").frame().maxX(), 294);
    EXPECT_EQ(view("progressView").frame(), (UIKit::CGRect{20, 60, 350, 2}));
}

TEST_F(BookingBar, TextsKeepTheirSizeAtTheLargestTextSize) {
    auto& cancel = dynamic_cast<Typorum::TypographyButton&>(view("cancelButton"));
    auto& title = dynamic_cast<UIKit::UILabel&>(view("navigationTitle"));
    // Both sizes are taken before the text size changes, since the same labels are read again
    // afterwards.
    const auto cancelSize = cancel.titleLabel()->font()->pointSize();
    const auto titleSize = title.font()->pointSize();
    EXPECT_EQ(cancelSize, 14);
    UIKit::UIScreen::main().setPreferredContentSizeCategory(
        UIKit::UIContentSizeCategory::accessibilityExtraExtraExtraLarge);
    driver->runLoop();
    EXPECT_EQ(cancel.titleLabel()->font()->pointSize(), cancelSize);
    EXPECT_EQ(title.font()->pointSize(), titleSize);
}

TEST_F(BookingBar, GoldenScreenshot) {
    // The picture is compared pixel by pixel in size at least, so the scale is fixed before
    // rendering.
    UIKit::UIScreen::main().setScale(2);
    bar->setNavTitle("Visit type");
    bar->setProgressRatio(0.4f);
    driver->advance(1); // the progress animation ends
    driver->runLoop();
    // Only the bar is drawn, without the root view around it.
    auto shot = UIKit::ViewRenderer::render(*bar);
    auto match = UIKit::TestDriver::compare(
        shot.get(), TestSupport::sourceDirectory() / "Tests/VantraCoreViews/golden/VTNavigationBar.png");
    EXPECT_TRUE(match.matches) << match.message;
}

/*
 * Drives a scroll view inside a navigation controller and checks where its content comes to rest.
 * The tests set offsets, send touches or change the content, let the driver run the animations
 * out, and compare the final offset with limits worked out from the content size, the insets and
 * the view height. A shared recorder keeps the delegate callbacks, so their order is checked along
 * with the positions.
 */
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

// Counts scroll steps apart from the other callbacks, because an animation sends a varying number
// of them while the order of the named events is fixed.
struct Recorder : UIScrollViewDelegate {
    std::vector<std::string> events;
    int scrolls = 0;
    void scrollViewDidScroll(UIScrollView&) override { ++scrolls; }
    void scrollViewWillBeginDragging(UIScrollView&) override { events.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override {
        events.push_back(decelerate ? "didEndDragging+decelerate" : "didEndDragging");
    }
    void scrollViewDidEndDecelerating(UIScrollView&) override { events.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override {
        events.push_back("didEndScrollingAnimation");
    }
};

struct Scrolling : ::testing::Test {
    TestSupport::CheckedScreenDriver driver;
    std::shared_ptr<UIViewController> screen = make<UIViewController>();
    std::shared_ptr<UINavigationController> nav = make<UINavigationController>(screen);
    std::shared_ptr<UIScrollView> scroll = make<UIScrollView>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    // The delegate is attached before the screen goes into the window, so scrolls caused by the
    // first layout are counted as well. The mask lets the view follow any later change of the
    // screen's size.
    void SetUp() override {
        scroll->setFrame(screen->view()->bounds());
        scroll->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
        scroll->setContentSize({390, 2000});
        scroll->setDelegate(recorder);
        screen->view()->addSubview(scroll);
        driver.setRoot(nav);
    }
};

TEST_F(Scrolling, InsetsIncludeTheSafeAreaAndTheContentRestsAtTheTop) {
    EXPECT_EQ(scroll->adjustedContentInset().top, 47 + 44);
    EXPECT_EQ(scroll->adjustedContentInset().bottom, 34);
    // The top inset is 47 + 44 = 91, so the resting offset is -91 and the content begins just
    // below the inset.
    EXPECT_EQ(scroll->contentOffset().y, -91);
    EXPECT_TRUE(nav->navigationBar()->isAtScrollEdge());
    // The end is the content height plus the bottom inset less the view height: 2000 + 34 - 844 =
    // 1190.
    EXPECT_EQ(scroll->maximumContentOffset().y, 2000 + 34 - 844);

    // With the adjustment off the top inset is gone, and the resting content moves from -91 to 0.
    scroll->setContentInsetAdjustmentBehavior(UIScrollView::ContentInsetAdjustmentBehavior::never);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_GT(recorder->scrolls, 0);
}

TEST_F(Scrolling, ProgrammaticScrollingReportsEveryStep) {
    // Setup has already caused scrolls, so the test counts from here.
    const int before = recorder->scrolls;
    scroll->setContentOffset({0, 300});
    EXPECT_EQ(recorder->scrolls, before + 1);
    EXPECT_FALSE(nav->navigationBar()->isAtScrollEdge());
    scroll->setContentOffset({0, 300}); // unchanged: no callback
    EXPECT_EQ(recorder->scrolls, before + 1);
    scroll->setContentOffset({0, 600}, true);
    driver.finishAnimations();
    EXPECT_EQ(scroll->contentOffset().y, 600);
    EXPECT_GT(recorder->scrolls, 5);
    // The plain jumps to 300 add no event; just the animated move reports an end.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"didEndScrollingAnimation"}));
}

TEST_F(Scrolling, FlingDeceleratesOnTheClockAndStaysInBounds) {
    // Covers 400 points in 0.1 seconds, fast enough for the view to go on moving after release.
    driver.scroll(*scroll, {0, 400}, 0.1);
    EXPECT_EQ(recorder->events.front(), "willBeginDragging");
    EXPECT_EQ(recorder->events.back(), "didEndDragging+decelerate");
    EXPECT_TRUE(scroll->isDecelerating());
    // Noted at release, to show that the deceleration carries the content further.
    const CGFloat released = scroll->contentOffset().y;
    driver.finishAnimations();
    EXPECT_GT(scroll->contentOffset().y, released);
    EXPECT_LE(scroll->contentOffset().y, scroll->maximumContentOffset().y);
    EXPECT_EQ(recorder->events.back(), "didEndDecelerating");
}

TEST_F(Scrolling, ContentThatShrinksUnderTheOffsetBringsItBackToTheEnd) {
    scroll->setContentOffset({0, 1500});
    scroll->setContentSize({390, 1000});
    // The offset of 1500 lies past the new end at 1000 + 34 - 844 = 190 and is brought back there.
    EXPECT_EQ(scroll->contentOffset().y, 1000 + 34 - 844);
    // The same sum gives 100 + 34 - 844 = -710, which is above the top, so the top limit of -91
    // wins.
    scroll->setContentSize({390, 100}); // shorter than the view: back to the top
    EXPECT_EQ(scroll->contentOffset().y, -91);
    scroll->setContentSize({390, 3000}); // growing moves nothing
    EXPECT_EQ(scroll->contentOffset().y, -91);

    // A fling heading for the old end stops at the new one.
    driver.scroll(*scroll, {0, 600}, 0.1);
    ASSERT_TRUE(scroll->isDecelerating());
    scroll->setContentSize({390, 1500});
    driver.finishAnimations();
    // The new end is 1500 + 34 - 844 = 690. The fling began under a content height of 3000 and
    // still may not pass it.
    EXPECT_EQ(scroll->contentOffset().y, 1500 + 34 - 844);

    // A pull above the top is not the content's to clamp.
    scroll->setContentOffset({0, -200});
    scroll->setContentSize({390, 1200});
    EXPECT_EQ(scroll->contentOffset().y, -200);
}

TEST_F(Scrolling, PullingDownBouncesBackUnlessBouncesIsOff) {
    scroll->setContentOffset(scroll->minimumContentOffset());
    // Sends the touches one by one, so that the offset can be checked while the finger is still
    // down. The moves go from 300 to 500 in steps of 10.
    auto touch = driver.window()->touchDown({200, 300});
    for (int y = 310; y <= 500; y += 10)
        driver.window()->touchMove(touch, {200, CGFloat(y)});
    EXPECT_LT(scroll->contentOffset().y, -91); // stretched past the top
    driver.window()->touchUp(touch);
    driver.finishAnimations();
    EXPECT_EQ(scroll->contentOffset().y, -91);

    scroll->setBounces(false);
    // The same pull with bouncing off has to leave the offset at the top, without any animation to
    // bring it back.
    driver.drag({200, 300}, {200, 500});
    EXPECT_EQ(scroll->contentOffset().y, -91);
}

TEST_F(Scrolling, PagingSettlesOnAPage) {
    scroll->setContentInsetAdjustmentBehavior(UIScrollView::ContentInsetAdjustmentBehavior::never);
    scroll->setPagingEnabled(true);
    // Three pages of 390 side by side. The height equals that of the view, so there is nothing to
    // scroll vertically.
    scroll->setContentSize({390 * 3, 844});
    scroll->setContentOffset({0, 0});
    // Moves 150 of 390 points to the left, less than half a page, and still settles on the second
    // page, at 390.
    driver.drag({300, 400}, {150, 400}, 0.5);
    driver.finishAnimations();
    EXPECT_EQ(scroll->contentOffset().x, 390);
}

TEST_F(Scrolling, ContentSizeFollowsConstraintsToTheContentGuideAndIsObserved) {
    std::vector<CGFloat> heights;
    scroll->addContentSizeObserver([&](UIScrollView& s) { heights.push_back(s.contentSize().height); });
    auto content = UIView::make();
    // Without this the view's frame would be turned into constraints that compete with the ones
    // below.
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    scroll->addSubview(content);
    auto guide = scroll->contentLayoutGuide();
    // Kept in a variable so that the constant can be changed once the first layout is done.
    auto height = content->heightAnchor().constraintEqualToConstant(1200);
    NSLayoutConstraint::activate(
        {content->topAnchor().constraintEqualTo(guide->topAnchor()),
         content->leadingAnchor().constraintEqualTo(guide->leadingAnchor()),
         content->trailingAnchor().constraintEqualTo(guide->trailingAnchor()),
         content->bottomAnchor().constraintEqualTo(guide->bottomAnchor()),
         content->widthAnchor().constraintEqualTo(scroll->frameLayoutGuide()->widthAnchor()), height});
    driver.runLoop();
    EXPECT_EQ(scroll->contentSize(), CGSize(390, 1200));
    // Nothing has changed since the last pass, so the observer must stay silent; the final list
    // has one entry for each height.
    driver.runLoop();
    height->setConstant(1500);
    driver.runLoop();
    EXPECT_EQ(heights, (std::vector<CGFloat>{1200, 1500}));
}

TEST_F(Scrolling, APullPastTheTriggerRefreshesOnceUntilEndedAndAShortPullDoesNothing) {
    auto refresh = make<UIRefreshControl>();
    int pulls = 0;
    refresh->addAction([&] { ++pulls; }, UIControl::Event::valueChanged);
    scroll->setRefreshControl(refresh);
    // The resting offset before any pull, to which the view must return in the end.
    const CGFloat rest = scroll->contentOffset().y;

    driver.scroll(*scroll, {0, -30}); // rubber-banded well short of the trigger
    driver.finishAnimations();
    EXPECT_EQ(pulls, 0);
    EXPECT_FALSE(refresh->isRefreshing());

    driver.scroll(*scroll, {0, -400});
    driver.finishAnimations();
    EXPECT_EQ(pulls, 1);
    EXPECT_TRUE(refresh->isRefreshing());
    // While refreshing, the view rests lower by the height of the control instead of closing
    // fully.
    EXPECT_EQ(scroll->contentOffset().y, rest - UIRefreshControl::height) << "held open by the spinner";

    driver.scroll(*scroll, {0, -400}); // pulling again while refreshing sends nothing more
    driver.finishAnimations();
    EXPECT_EQ(pulls, 1);

    // The app ends the refresh; letting go of the pull does not.
    refresh->endRefreshing();
    driver.finishAnimations();
    EXPECT_FALSE(refresh->isRefreshing());
    EXPECT_EQ(scroll->contentOffset().y, rest);
}

} // namespace

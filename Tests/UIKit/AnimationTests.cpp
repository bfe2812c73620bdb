/*
 * Runs view animations against a clock that the test moves by hand, so each intermediate value and
 * each completion can be checked exactly. A property set in an animation block changes in the
 * model at once, while the drawn value trails behind and is read through withPresentationValues.
 * Completions append to a shared list of strings, whose order is the main evidence in several
 * tests. Nothing finishes until the driver advances the clock or the main run loop is drained.
 */
#include "Foundation/RunLoop.h"
#include "UIKit/Animation/UIViewAnimation.h"
#include "UIKit/CATransaction.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewPropertyAnimator.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

// The box is put into the driver's window before each test. The order list lives in the fixture,
// so completion lambdas that capture it by reference stay valid for the whole test.
struct Animations : ::testing::Test {
    TestDriver driver{UIView::make()};
    std::shared_ptr<UIView> box = UIView::make(CGRect(0, 0, 100, 100));
    std::vector<std::string> order;
    void SetUp() override { driver.window()->addSubview(box); }
    // What the view shows now (its drawn value), as the renderer sees it.
    CGRect shownFrame() {
        CGRect f;
        // The same frame() call gives the model value outside this callback and the drawn value
        // inside it, so the result has to be copied out.
        UIViewAnimation::withPresentationValues([&] { f = box->frame(); });
        return f;
    }
};

TEST_F(Animations, ModelChangesAtOnceAndDrawingFollowsTheClock) {
    UIView::animate(
        1, 0, UIViewAnimationOptions::curveLinear,
        [&] {
            box->setFrame({100, 0, 100, 100});
        },
        [&](bool finished) { order.push_back(finished ? "done" : "cut"); });
    EXPECT_EQ(box->frame().minX(), 100);
    EXPECT_EQ(shownFrame().minX(), 0);
    driver.advance(0.25);
    // The curve is linear over one second from 0 to 100, so a quarter of a second shows 25.
    EXPECT_NEAR(shownFrame().minX(), 25, 0.01);
    EXPECT_TRUE(order.empty());
    driver.advance(0.75);
    EXPECT_EQ(shownFrame().minX(), 100);
    EXPECT_EQ(order, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(UIViewAnimation::hasRunningAnimations());
}

// The end times are 0.5 for the first, 0.1 + 0.2 = 0.3 for the delayed one, and at once for the
// empty block and the zero duration. The calls are made in another order, so the list cannot come
// out right by call order alone.
TEST_F(Animations, CompletionsRunInEndTimeOrderAndNeverInsideTheCall) {
    UIView::animate(
        0.5, [&] { box->setAlpha(0.5); }, [&](bool) { order.push_back("half second"); });
    UIView::animate(
        0.2, 0.1, UIViewAnimationOptions::none,
        [&] {
            box->setCenter({10, 10});
        },
        [&](bool) { order.push_back("delayed short"); });
    UIView::animate(
        0.3, [] {}, [&](bool finished) { order.push_back(finished ? "nothing to animate" : "?"); });
    UIView::animate(
        0, [&] { box->setAlpha(1); }, [&](bool) { order.push_back("zero duration"); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(box->alpha(), 1);
    // Draining runs what is already due without moving the clock. An empty block is due at once
    // despite its duration of 0.3, and it reports finished as true.
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(order, (std::vector<std::string>{"nothing to animate", "zero duration"}));
    driver.advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"nothing to animate", "zero duration", "delayed short",
                                               "half second"}));
}

TEST_F(Animations, LayoutChangesInsideTheBlockAnimateEveryMovedView) {
    auto child = UIView::make();
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    box->addSubview(child);
    auto width = child->widthAnchor().constraintEqualToConstant(10);
    NSLayoutConstraint::activate({width, child->heightAnchor().constraintEqualToConstant(10),
                                  child->leadingAnchor().constraintEqualTo(box->leadingAnchor()),
                                  child->topAnchor().constraintEqualTo(box->topAnchor())});
    // Settles the first layout at width 10, which gives the later animation a value to start from.
    driver.runLoop();
    width->setConstant(90);
    // The constant was changed outside the block; it is the layout pass inside it that moves the
    // child's frame, and so the frame change is what animates.
    UIView::animate(0.4, 0, UIViewAnimationOptions::curveLinear, [&] { box->layoutIfNeeded(); });
    EXPECT_EQ(child->frame().width(), 90);
    driver.advance(0.2);
    CGFloat shown = 0;
    UIViewAnimation::withPresentationValues([&] { shown = child->frame().width(); });
    // Halfway through 0.4 seconds the width is midway between 10 and 90, which is 50.
    EXPECT_NEAR(shown, 50, 0.01);
}

TEST_F(Animations, TransactionsAndPropertyAnimatorsReportTheirEnd) {
    CATransaction::begin();
    CATransaction::setCompletionBlock([&] { order.push_back("transaction"); });
    UIView::animate(
        0.35, 0.1, UIViewAnimationOptions::none, [&] { box->setAlpha(0); },
        [&](bool) { order.push_back("inner"); });
    // The transaction's block waits for the animation created inside it, so it comes after
    // "inner", which ends at 0.1 + 0.35 = 0.45.
    CATransaction::commit();

    auto animator = UIViewPropertyAnimator::make(0.35, UIViewAnimationCurve::easeInOut, [&] {
        box->setTransform(CGAffineTransform::makeTranslation(0, -49));
    });
    animator->addCompletion([&](UIViewAnimatingPosition p) {
        order.push_back(p == UIViewAnimatingPosition::end ? "animator end" : "animator stopped");
    });
    animator->startAnimation();
    EXPECT_TRUE(animator->isRunning());
    driver.advance(0.2);
    // Stopped at 0.2 of its 0.35 seconds, the animator reports a position other than the end, and
    // does so before the inner animation finishes at 0.45.
    animator->stopAnimation(false);
    driver.advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"animator stopped", "inner", "transaction"}));
    EXPECT_FALSE(animator->isRunning());
}

TEST_F(Animations, AnimatingViewsTakeNoTouchesUnlessAllowed) {
    box->setFrame({0, 100, 200, 200});
    int taps = 0;
    auto control = std::make_shared<UIControl>(CGRect(0, 0, 200, 200));
    control->build();
    control->addAction([&] { ++taps; }, UIControl::Event::touchUpInside);
    box->addSubview(control);
    // Only the box animates, yet the control inside it gets no tap: the block on touches covers
    // the subviews too. The point (50, 150) lies in both, as the box starts at y 100.
    UIView::animate(1, [&] { box->setAlpha(0.9); });
    driver.window()->sendTap({50, 150});
    EXPECT_EQ(taps, 0);
    // Slightly more than the duration, so the first animation is over and cannot be what decides
    // the second tap.
    driver.advance(1.01);
    UIView::animate(1, 0, UIViewAnimationOptions::allowUserInteraction, [&] { control->setAlpha(0.8); });
    EXPECT_TRUE(control->isAnimating());
    driver.window()->sendTap({50, 150});
    EXPECT_EQ(taps, 1);
}

} // namespace

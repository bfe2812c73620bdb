/*
 * Exercises the UIKit view layer through small trees built in memory, with synthetic touches sent
 * through a window instead of a real display. Most tests follow one path: a window is made, views
 * are attached under it, a property or touch changes something, and the result is read back from
 * the tree or from a recorder. Screen settings and posted accessibility notifications are shared
 * by the whole process, so the tests that use them reset or clear them to stay independent of run
 * order.
 */
#include "LayoutTestViews.h"
#include "UIKit/Testing/ViewTreeDump.h"
#include "UIKit/UIAccessibility.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITapGestureRecognizer.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace UIKitTest;

namespace {

// Attaches the new view before returning it, so successive calls on one parent stack later views
// in front of earlier ones. The identifier is what the hit-test and accessibility tests compare.
std::shared_ptr<UIView> addView(UIView& parent, CGRect frame, const char* id) {
    auto v = UIView::make(frame);
    v->setAccessibilityIdentifier(id);
    parent.addSubview(v);
    return v;
}

// Counts what targets receive. Tests hold it in a shared_ptr because controls refer to their
// targets weakly; dropping that pointer is how a vanished target is simulated.
class Recorder {
public:
    void tapped() { ++taps; }
    // The raw pointer is kept only for comparison and counting, and is not dereferenced here.
    void sent(UIControl* sender) { senders.push_back(sender); }
    void gesture() { ++gestures; }
    int taps = 0;
    int gestures = 0;
    std::vector<UIControl*> senders;
};

} // namespace

TEST(UIView, HierarchyMovesReordersAndConvertsCoordinates) {
    auto window = make<UIWindow>();
    auto a = addView(*window, {10, 20, 100, 100}, "a");
    auto b = addView(*window, {0, 0, 50, 50}, "b");
    auto inner = addView(*a, {5, 5, 10, 10}, "inner");
    EXPECT_EQ(inner->window(), window);
    // A null destination means window coordinates. The point gains inner's origin and then a's: 1
    // + 5 + 10 = 16 and 1 + 5 + 20 = 26.
    EXPECT_EQ(inner->convert(CGPoint{1, 1}, nullptr), (CGPoint{16, 26}));
    // The same point, now between views on different branches. b sits at the window's origin, so
    // the numbers match the window's.
    EXPECT_EQ(b->convertFrom(CGPoint{1, 1}, inner.get()), (CGPoint{16, 26}));
    a->setBounds({0, 30, 100, 100}); // scrolled by 30
    // A bounds origin of y = 30 shifts the content up by 30: 0 + 5 - 30 + 20 = -5, while x stays 5
    // + 10 = 15.
    EXPECT_EQ(inner->convert(CGRect{0, 0, 10, 10}, nullptr), (CGRect{15, -5, 10, 10}));
    a->setBounds({0, 0, 100, 100});

    // Adding a view that already has a parent must detach it from the old one, otherwise it would
    // be listed in two places.
    b->addSubview(inner); // moves
    EXPECT_TRUE(a->subviews().empty());
    EXPECT_EQ(inner->superview(), b);
    // Subviews run from back to front, so the front-most view is the last in the list.
    window->bringSubviewToFront(a);
    EXPECT_EQ(window->subviews().back(), a);
    inner->removeFromSuperview();
    EXPECT_EQ(inner->window(), nullptr);

    // A transform applies about the centre.
    a->setTransform(CGAffineTransform::makeScale(2, 2));
    // The centre stays at (60, 70) while the size doubles to 200, so the origin becomes 60 - 100 =
    // -40 and 70 - 100 = -30.
    EXPECT_EQ(a->frame(), (CGRect{-40, -30, 200, 200}));
    EXPECT_EQ(a->convert(CGPoint{50, 50}, nullptr), (CGPoint{60, 70}));
}

TEST(UIView, TintAlphaAndTraitsPropagate) {
    auto window = make<UIWindow>();
    auto parent = addView(*window, {}, "p");
    auto kid = addView(*parent, {}, "k");
    EXPECT_TRUE(*kid->tintColor() == *UIColor::systemBlue());
    parent->setTintColor(UIColor::systemPink());
    EXPECT_TRUE(*kid->tintColor() == *UIColor::systemPink());
    kid->setTintColor(UIColor::red());
    // Null clears the parent's own tint. The child has set red itself, so it no longer takes its
    // colour from above.
    parent->setTintColor(nullptr);
    EXPECT_TRUE(*kid->tintColor() == *UIColor::red());

    struct Watcher : UIView {
        int changes = 0;
        void traitCollectionDidChange(const UITraitCollection&) override { ++changes; }
    };
    auto watcher = make<Watcher>();
    // The watcher joins the tree before the settings change, since the changes reach it through
    // its ancestors. Two settings give a total of two calls, so attaching must not add one.
    kid->addSubview(watcher);
    UIScreen::main().setPreferredContentSizeCategory(UIContentSizeCategory::accessibilityLarge);
    UIScreen::main().setBoldTextEnabled(true);
    EXPECT_EQ(watcher->changes, 2);
    EXPECT_EQ(watcher->traitCollection().preferredContentSizeCategory(),
              UIContentSizeCategory::accessibilityLarge);
    EXPECT_TRUE(UIAccessibility::isBoldTextEnabled());
    // The main screen outlives this test; without the reset, large bold text would carry over into
    // later ones.
    UIScreen::main().reset();
    EXPECT_FALSE(UIAccessibility::isBoldTextEnabled());
}

TEST(UIView, HitTestingSkipsHiddenDisabledTransparentAndClippedViews) {
    auto window = make<UIWindow>();
    auto back = addView(*window, {0, 0, 200, 200}, "back");
    auto front = addView(*window, {0, 0, 100, 100}, "front");
    auto outside = addView(*front, {150, 150, 20, 20}, "outside-parent");
    struct Case {
        const char* name;
        std::function<void()> change;
        CGPoint point;
        const char* expected;
    };
    // The 0.005 and 0.02 cases bracket the alpha cutoff. The point (155, 155) lies inside the
    // "outside" view but beyond front's 100 by 100 bounds, so the child cannot be reached through
    // its parent. Scaling front by 0.5 about (50, 50) leaves it covering 25 to 75, which misses
    // (10, 10).
    const Case cases[] = {
        {"front-most wins", [] {}, {50, 50}, "front"},
        {"hidden", [&] { front->setHidden(true); }, {50, 50}, "back"},
        {"interaction disabled", [&] { front->setUserInteractionEnabled(false); }, {50, 50}, "back"},
        {"nearly transparent", [&] { front->setAlpha(0.005); }, {50, 50}, "back"},
        {"visible just enough", [&] { front->setAlpha(0.02); }, {50, 50}, "front"},
        {"outside its parent's bounds", [] {}, {155, 155}, "back"},
        {"outside the window", [] {}, {500, 500}, ""},
        {"rotated away",
         [&] { front->setTransform(CGAffineTransform::makeScale(0.5, 0.5)); },
         {10, 10},
         "back"},
    };
    for (const auto& c : cases) {
        // All cases alter the same front view, so each starts from a restored state; otherwise the
        // hidden case would decide the ones after it.
        front->setHidden(false);
        front->setUserInteractionEnabled(true);
        front->setAlpha(1);
        front->setTransform({});
        c.change();
        auto hit = window->hitTest(c.point, nullptr);
        // No hit at all is compared as an empty identifier, as expected for the point outside the
        // window.
        EXPECT_EQ(hit ? hit->accessibilityIdentifier() : "", c.expected) << c.name;
    }
    (void)outside;
}

TEST(UIControl, TargetActionFollowsTheTouchAndDisabledControlsTakeNone) {
    auto window = make<UIWindow>();
    auto row = addView(*window, {0, 0, 390, 100}, "row");
    auto control = make<UIControl>(CGRect{10, 10, 80, 40});
    row->addSubview(control);
    auto recorder = std::make_shared<Recorder>();
    control->addTarget(recorder, &Recorder::tapped, UIControl::Event::touchUpInside);
    control->addTarget(recorder, &Recorder::sent,
                       UIControl::Event::touchDown | UIControl::Event::touchUpOutside);

    EXPECT_EQ(window->sendTap({20, 20}), control);
    EXPECT_EQ(recorder->taps, 1);
    // One tap sends touchDown and touchUpInside, so each of the two registrations fires once.
    ASSERT_EQ(recorder->senders.size(), 1u);
    EXPECT_EQ(recorder->senders[0], control.get());

    // Highlight follows the finger; lifting outside is not a tap.
    auto touch = window->touchDown({20, 20});
    EXPECT_TRUE(control->isHighlighted());
    // The control spans x 10 to 90 and y 10 to 50, so (200, 80) is outside it though still within
    // the row.
    window->touchMove(touch, {200, 80});
    EXPECT_FALSE(control->isHighlighted());
    window->touchUp(touch);
    EXPECT_EQ(recorder->taps, 1);
    // One sender from the earlier tap, plus touchDown and touchUpOutside from this touch, makes
    // three.
    EXPECT_EQ(recorder->senders.size(), 3u);

    control->setEnabled(false);
    // A disabled control drops out of hit testing, so the touch lands on the row behind it.
    EXPECT_EQ(window->sendTap({20, 20}), row);
    EXPECT_EQ(recorder->taps, 1);
    EXPECT_TRUE(contains(control->state(), UIControl::State::disabled));
    EXPECT_TRUE(contains(control->accessibilityTraits(), UIAccessibilityTraits::notEnabled));

    // Targets are weak: a gone target is not called and does not crash.
    control->setEnabled(true);
    // Releases the only strong reference while the registrations remain on the control; the next
    // tap has to cope with the expired target.
    recorder.reset();
    window->sendTap({20, 20});
    int closures = 0;
    control->addAction([&] { ++closures; }, UIControl::Event::touchUpInside);
    control->sendActions(UIControl::Event::touchUpInside);
    EXPECT_EQ(closures, 1);
    // A null target matches every registration for the given events, closures included, so the
    // count stays at one afterwards.
    control->removeTarget(nullptr, UIControl::Event::allEvents);
    control->sendActions(UIControl::Event::touchUpInside);
    EXPECT_EQ(closures, 1);
}

TEST(UITapGestureRecognizer, CancelsTheTouchBelowUnlessToldNotTo) {
    // Everything is rebuilt on each pass, so counts and recognizer state start fresh for both
    // settings.
    for (bool cancels : {true, false}) {
        auto window = make<UIWindow>();
        auto container = addView(*window, {0, 0, 390, 400}, "container");
        auto control = make<UIControl>(CGRect{10, 10, 80, 40});
        container->addSubview(control);
        auto recorder = std::make_shared<Recorder>();
        control->addTarget(recorder, &Recorder::tapped, UIControl::Event::touchUpInside);
        auto tap = std::make_shared<UITapGestureRecognizer>();
        tap->addTarget(recorder, &Recorder::gesture);
        tap->setCancelsTouchesInView(cancels);
        container->addGestureRecognizer(tap);

        window->sendTap({20, 20});
        EXPECT_EQ(recorder->gestures, 1) << cancels;
        // When the recognizer cancels the touch, the control never sees it end inside, so no
        // touchUpInside is sent. Otherwise both the gesture and the control fire.
        EXPECT_EQ(recorder->taps, cancels ? 0 : 1) << cancels;
        EXPECT_NEAR(tap->location(container.get()).x, 20, 1e-9);

        // A finger that wanders is no tap; a disabled recognizer sees nothing.
        auto touch = window->touchDown({200, 200});
        // Moving 60 points is too far for a tap, so the gesture count stays at one.
        window->touchMove(touch, {200, 260});
        window->touchUp(touch);
        EXPECT_EQ(recorder->gestures, 1);
        tap->setEnabled(false);
        window->sendTap({300, 300});
        EXPECT_EQ(recorder->gestures, 1);
    }
}

TEST(UITapGestureRecognizer, DoubleTapNeedsTwoQuickTaps) {
    auto window = make<UIWindow>();
    auto area = addView(*window, {0, 0, 390, 400}, "area");
    auto recorder = std::make_shared<Recorder>();
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->setNumberOfTapsRequired(2);
    tap->addTarget(recorder, &Recorder::gesture);
    area->addGestureRecognizer(tap);
    window->sendTap({50, 50});
    EXPECT_EQ(recorder->gestures, 0);
    // The second tap lands 2 points right and 1 down from the first, so small drift between taps
    // must be tolerated.
    window->sendTap({52, 51});
    EXPECT_EQ(recorder->gestures, 1);
}

TEST(UIAccessibility, ElementsInOrderAndPostedNotificationsRecorded) {
    auto root = UIView::make({0, 0, 100, 100});
    auto first = addView(*root, {}, "first");
    auto group = addView(*root, {}, "group");
    auto x = addView(*group, {}, "x");
    auto y = addView(*group, {}, "y");
    auto hidden = addView(*root, {}, "hidden");
    for (auto& v : {first, x, y, hidden})
        v->setIsAccessibilityElement(true);
    hidden->setHidden(true);
    // An explicit list replaces the group's subview order, so y is read before x although x was
    // added first. The hidden view is left out despite being marked as an element.
    group->setAccessibilityElements(std::vector<std::shared_ptr<UIView>>{y, x});
    std::vector<std::string> ids;
    for (auto& e : UIAccessibility::elements(root))
        ids.push_back(e->accessibilityIdentifier());
    EXPECT_EQ(ids, (std::vector<std::string>{"first", "y", "x"}));

    first->setAccessibilityTraits(UIAccessibilityTraits::button | UIAccessibilityTraits::selected);
    // Setting traits replaces the whole set: button and selected must be gone, not merged with
    // header.
    first->setAccessibilityTraits(UIAccessibilityTraits::header);
    EXPECT_EQ(first->accessibilityTraits(), UIAccessibilityTraits::header);

    // The record is process-wide, so posts from earlier tests would upset the size and indices
    // checked below.
    UIAccessibility::clearPostedNotifications();
    UIAccessibility::post(UIAccessibility::Notification::announcement, "Saved");
    UIAccessibility::post(UIAccessibility::Notification::screenChanged, first);
    const auto posted = UIAccessibility::postedNotifications();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].announcement, "Saved");
    EXPECT_EQ(posted[1].element.lock(), first);
}

TEST(ViewTreeDump, ListsTypeIdentifierFrameAndHiddenByDepth) {
    auto root = UIView::make({0, 0, 390, 844});
    root->setAccessibilityIdentifier("root");
    auto card = addView(*root, {16, 47.5, 358, 120}, "card");
    // Gets no identifier on purpose, so the dump must leave out the quoted name for it.
    auto badge = make<SizedView>(CGSize{10, 10});
    badge->setFrame({4, 4, 10, 10});
    badge->setHidden(true);
    card->addSubview(badge);
    // Each level indents by two spaces, and whole numbers print without decimals while 47.5 keeps
    // its fraction.
    EXPECT_EQ(dumpViewTree(*root), "UIView 'root' {{0, 0}, {390, 844}}\n"
                                   "  UIView 'card' {{16, 47.5}, {358, 120}}\n"
                                   "    SizedView {{4, 4}, {10, 10}} hidden\n");
}

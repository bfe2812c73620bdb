/*
 * Lays out stack views in real windows and compares the resulting frames with values worked out by
 * hand. Most cases sit in a table that one test walks through: it builds a stack from the entry,
 * applies an optional adjustment, runs the layout and checks the stack and its visible views. The
 * other tests cover changes after the first layout and a stack squeezed between constraints.
 */
#include "LayoutTestViews.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIWindow.h"

#include <functional>
#include <gtest/gtest.h>

using namespace UIKit;
using namespace UIKitTest;

namespace {

using Axis = NSLayoutConstraintAxis;
using D = UIStackView::Distribution;
using A = UIStackView::Alignment;

// One row of the table. Expected frames are in the stack's own coordinates and stand in the order
// of the items; a hidden view keeps an empty entry so that the indexes still match.
struct StackCase {
    const char* name;
    Axis axis;
    D distribution;
    A alignment;
    CGFloat spacing;
    std::vector<CGSize> items;
    // Stack placed at (0, 100); a width or height of 0 leaves that dimension to the content.
    CGSize stackSize;
    // Runs once the views are arranged and before layout. May be null.
    std::function<void(UIStackView&, std::vector<std::shared_ptr<SizedView>>&)> adjust;
    std::vector<CGRect> expected;
    CGSize expectedStackSize;
};

// Lengths along the axis are what remains after the spacing. Fill: 300 - 10 - 50 = 240 for the
// second view. Equal: (300 - 2 * 15) / 3 = 90 each. Proportional: 160 - 10 = 150, shared 100 to
// 200 as 50 and 100. Equal spacing: 300 - 150 leaves 150 for two gaps of 75, well over the minimum
// of 5. Custom spacing: 20 + 12 + 30 = 62 high, with the views centred at (200 - 100) / 2 = 50 and
// (200 - 50) / 2 = 75.
const StackCase stackCases[] = {
    {"fill: the lower-hugging view takes the slack",
     Axis::horizontal,
     D::fill,
     A::fill,
     10,
     {{50, 20}, {60, 30}},
     {300, 40},
     [](auto&, auto& v) { v[0]->setContentHuggingPriority(251, Axis::horizontal); },
     {{0, 0, 50, 40}, {60, 0, 240, 40}},
     {300, 40}},
    {"fill equally",
     Axis::horizontal,
     D::fillEqually,
     A::fill,
     15,
     {{10, 10}, {80, 10}, {30, 10}},
     {300, 10},
     nullptr,
     {{0, 0, 90, 10}, {105, 0, 90, 10}, {210, 0, 90, 10}},
     {300, 10}},
    {"fill proportionally",
     Axis::horizontal,
     D::fillProportionally,
     A::fill,
     10,
     {{100, 10}, {200, 10}},
     {160, 10},
     nullptr,
     {{0, 0, 50, 10}, {60, 0, 100, 10}},
     {160, 10}},
    {"equal spacing",
     Axis::horizontal,
     D::equalSpacing,
     A::center,
     5,
     {{50, 10}, {50, 20}, {50, 10}},
     {300, 0},
     nullptr,
     {{0, 5, 50, 10}, {125, 0, 50, 20}, {250, 5, 50, 10}},
     {300, 20}},
    {"vertical, centred, custom spacing after the first",
     Axis::vertical,
     D::fill,
     A::center,
     5,
     {{100, 20}, {50, 30}},
     {200, 0},
     [](auto& s, auto& v) { s.setCustomSpacing(12, v[0]); },
     {{50, 0, 100, 20}, {75, 32, 50, 30}},
     {200, 62}},
    {"leading and trailing alignment hug the widest view",
     Axis::vertical,
     D::fill,
     A::trailing,
     0,
     {{100, 20}, {50, 30}},
     {0, 0},
     nullptr,
     {{0, 0, 100, 20}, {50, 20, 50, 30}},
     {100, 50}},
    {"a hidden view collapses with the spacing next to it, custom spacing included",
     Axis::vertical,
     D::fill,
     A::leading,
     10,
     {{10, 20}, {10, 30}, {10, 40}},
     {100, 0},
     [](auto& s, auto& v) {
         // This spacing belongs to the view that is hidden next and goes away with it. The normal
         // 10 remains between the other two: 20 + 10 + 40 = 70.
         s.setCustomSpacing(30, v[1]);
         v[1]->setHidden(true);
     },
     {{0, 0, 10, 20}, {}, {0, 30, 10, 40}},
     {100, 70}},
    {"nothing visible: zero along the axis",
     Axis::vertical,
     D::fill,
     A::fill,
     10,
     {{10, 20}, {10, 30}},
     {100, 0},
     [](auto&, auto& v) {
         // With no view left there is no spacing either, so the height is 0. The width stays at
         // 100 because a constraint sets it.
         for (auto& view : v)
             view->setHidden(true);
     },
     {{}, {}},
     {100, 0}},
    {"arranged inside the layout margins",
     Axis::horizontal,
     D::fillEqually,
     A::fill,
     0,
     {{10, 10}, {10, 10}},
     {200, 0},
     [](auto& s, auto&) {
         // The margins take 10 on each side, leaving (200 - 20) / 2 = 90 for each view, and add 5
         // above and below: 10 + 10 = 20.
         s.setLayoutMargins({5, 10, 5, 10});
         s.setLayoutMarginsRelativeArrangement(true);
     },
     {{10, 5, 90, 10}, {100, 5, 90, 10}},
     {200, 20}},
};

} // namespace

TEST(UIStackView, DistributionsAlignmentsAndCollapsing) {
    // The screen is shared between tests, so it is reset before any window is made.
    UIScreen::main().reset();
    for (const auto& c : stackCases) {
        auto window = make<UIWindow>();
        auto stack = autoLayoutView<UIStackView>();
        stack->setAxis(c.axis);
        stack->setDistribution(c.distribution);
        stack->setAlignment(c.alignment);
        stack->setSpacing(c.spacing);
        window->addSubview(stack);
        std::vector<std::shared_ptr<SizedView>> views;
        for (const auto& size : c.items) {
            views.push_back(make<SizedView>(size));
            stack->addArrangedSubview(views.back());
        }
        // Fixes the position alone. The size comes from the constraints below or, where the case
        // gives 0, from the content.
        NSLayoutConstraint::activate({stack->leadingAnchor().constraintEqualTo(window->leadingAnchor()),
                                      stack->topAnchor().constraintEqualTo(window->topAnchor(), 100)});
        if (c.stackSize.width > 0)
            stack->widthAnchor().constraintEqualToConstant(c.stackSize.width)->setActive(true);
        if (c.stackSize.height > 0)
            stack->heightAnchor().constraintEqualToConstant(c.stackSize.height)->setActive(true);
        // Calling an empty std::function would throw, and many cases have none.
        if (c.adjust)
            c.adjust(*stack, views);
        window->layoutIfNeeded();
        EXPECT_EQ(stack->frame().size, c.expectedStackSize) << c.name << ": " << stack->frame().description();
        for (std::size_t i = 0; i < views.size(); ++i) {
            // The frame of a hidden view is left unchecked, since only the space it gives up
            // matters.
            if (views[i]->isHidden())
                continue;
            // Compares the printed forms, so a failure shows both frames in readable form.
            EXPECT_EQ(views[i]->frame().description(), c.expected[i].description()) << c.name << " #" << i;
        }
    }
}

TEST(UIStackView, ShowingAHiddenViewBringsItAndItsSpacingBack) {
    auto window = make<UIWindow>();
    auto a = make<SizedView>(CGSize{10, 20});
    auto b = make<SizedView>(CGSize{10, 30});
    auto stack = autoLayoutView<UIStackView>(std::vector<std::shared_ptr<UIView>>{a, b});
    stack->setAxis(Axis::vertical);
    stack->setSpacing(8);
    window->addSubview(stack);
    NSLayoutConstraint::activate({stack->leadingAnchor().constraintEqualTo(window->leadingAnchor()),
                                  stack->topAnchor().constraintEqualTo(window->topAnchor())});
    a->setHidden(true);
    window->layoutIfNeeded();
    // With the first view hidden, the second moves up to 0 and the spacing of 8 is gone as well.
    EXPECT_EQ(b->frame().origin.y, 0);
    EXPECT_EQ(stack->frame().size.height, 30);
    a->setHidden(false);
    window->layoutIfNeeded();
    // The first view and the spacing are back: 20 + 8 = 28, and 28 + 30 = 58 for the whole stack.
    EXPECT_EQ(b->frame().origin.y, 28);
    EXPECT_EQ(stack->frame().size.height, 58);

    // Removing from the arrangement keeps the subview; removing from the superview unarranges.
    stack->removeArrangedSubview(a);
    EXPECT_EQ(a->superview(), stack);
    EXPECT_EQ(stack->arrangedSubviews().size(), 1u);
    // Leaving the superview also takes the view out of the arrangement, with no separate call.
    b->removeFromSuperview();
    EXPECT_TRUE(stack->arrangedSubviews().empty());
    EXPECT_TRUE(stack->constraints().empty()); // its own arrangement is not the app's to see
}

TEST(UIStackView, AStackOfHiddenViewsStaysEmptyWhenItsNeighbourIsSqueezed) {
    auto window = make<UIWindow>();
    auto hidden = make<SizedView>(CGSize{48, 48});
    hidden->setHidden(true);
    // The column itself is not hidden, just its one child, so the row still arranges it and keeps
    // the spacing beside it.
    auto column = make<UIStackView>(std::vector<std::shared_ptr<UIView>>{hidden});
    // Wants 500 in a row of 300, so something has to give way. The column must not be widened to
    // help satisfy the constraints.
    auto wide = make<SizedView>(CGSize{500, 20});
    auto row = autoLayoutView<UIStackView>(std::vector<std::shared_ptr<UIView>>{column, wide});
    row->setSpacing(16);
    window->addSubview(row);
    NSLayoutConstraint::activate({row->leadingAnchor().constraintEqualTo(window->leadingAnchor()),
                                  row->topAnchor().constraintEqualTo(window->topAnchor()),
                                  row->widthAnchor().constraintEqualToConstant(300)});
    window->layoutIfNeeded();
    EXPECT_EQ(column->frame().description(), (CGRect{0, 0, 0, 20}).description());
    // The column takes 0 and the spacing 16, which leaves 300 - 16 = 284 for the wide view. The
    // column is as high as the row, 20.
    EXPECT_EQ(wide->frame().description(), (CGRect{16, 0, 284, 20}).description());
}

/*
 * Tests the constraint solver and the layout passes around it, through real view trees in a
 * window. A table of small constraint systems is solved from scratch, and later tests edit a
 * solved system and expect what a fresh one would give. Others measure views without laying them
 * out, and the last ones count passes to show which views a layout call reaches and which it
 * leaves alone. Unless given a frame, a window is 390 x 844 with safe area insets of 47 at the top
 * and 34 at the bottom, and most expected numbers derive from that. Screen and log sink are shared
 * state, so the fixture resets the screen before each test.
 */
#include "LayoutTestViews.h"
#include "UIKit/Layout/LayoutLog.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <functional>
#include <gtest/gtest.h>

using namespace UIKit;
using namespace UIKitTest;

namespace {

using Expectations = std::vector<std::pair<std::shared_ptr<UIView>, CGRect>>;

// A builder fills the window and returns the frames it expects. It runs before the layout pass, so
// it has to state those frames as numbers and cannot read them from the views.
struct LayoutCase {
    const char* name;
    std::function<Expectations(UIWindow&)> build;
};

void expectFrames(const Expectations& expected, const char* name) {
    for (const auto& [view, frame] : expected)
        EXPECT_EQ(view->frame().description(), frame.description())
            << name << " " << view->accessibilityIdentifier();
}

// The default of -1 in both directions is UIKit's mark for no intrinsic size, so such a child
// needs constraints for its width and height. The view has to be in its parent before constraints
// to other views are activated, since these need a common ancestor.
std::shared_ptr<UIView> child(UIView& parent, const char* id, CGSize intrinsic = {-1, -1}) {
    auto v = autoLayoutView<SizedView>(intrinsic);
    v->setAccessibilityIdentifier(id);
    parent.addSubview(v);
    return v;
}

const LayoutCase layoutCases[] = {
    {"edges, constants and the safe area",
     [](UIWindow& w) -> Expectations {
         auto v = child(w, "bar");
         NSLayoutConstraint::activate({
             v->leadingAnchor().constraintEqualTo(w.leadingAnchor(), 16),
             v->trailingAnchor().constraintEqualTo(w.trailingAnchor(), -16),
             v->topAnchor().constraintEqualTo(w.safeAreaLayoutGuide()->topAnchor(), 10),
             v->heightAnchor().constraintEqualToConstant(44),
         });
         auto bottom = child(w, "footer");
         NSLayoutConstraint::activate({
             bottom->leadingAnchor().constraintEqualTo(w.leadingAnchor()),
             bottom->widthAnchor().constraintEqualTo(w.widthAnchor(), 0.5, 0),
             bottom->bottomAnchor().constraintEqualTo(w.safeAreaLayoutGuide()->bottomAnchor()),
             bottom->heightAnchor().constraintEqualTo(bottom->widthAnchor(), 0.25, 1),
         });
         // The bar starts at 47 + 10 = 57 and is 390 - 16 - 16 = 358 wide. The footer is half the
         // window, 195, and its height is 195 x 0.25 + 1 = 49.75; its bottom edge sits at 844 - 34
         // = 810.
         return {{v, {16, 57, 358, 44}}, {bottom, {0, 810 - 49.75, 195, 49.75}}};
     }},
    {"stronger priority wins, required beats optional",
     [](UIWindow& w) -> Expectations {
         auto v = child(w, "v");
         auto low = v->widthAnchor().constraintEqualToConstant(200);
         low->setPriority(250);
         auto high = v->widthAnchor().constraintEqualToConstant(100);
         high->setPriority(750);
         auto cap = v->heightAnchor().constraintLessThanOrEqualToConstant(20);
         cap->setPriority(999);
         // Priority 750 beats 250, so the width is 100. The cap of 20 at 999 is still optional and
         // gives way to the required minimum of 30, which the height then takes as the nearest
         // value to the cap.
         NSLayoutConstraint::activate({low, high, cap,
                                       v->heightAnchor().constraintGreaterThanOrEqualToConstant(30),
                                       v->leadingAnchor().constraintEqualTo(w.leadingAnchor()),
                                       v->topAnchor().constraintEqualTo(w.topAnchor())});
         return {{v, {0, 0, 100, 30}}};
     }},
    {"centering and inequalities",
     [](UIWindow& w) -> Expectations {
         auto v = child(w, "v", {80, 40});
         auto centerX = v->centerXAnchor().constraintEqualTo(w.centerXAnchor());
         centerX->setPriority(500);
         // Centering alone would put the leading edge at 195 - 40 = 155. The required minimum of
         // 200 overrules that 500 priority wish, and the view ends as near the centre as it may,
         // at 200.
         NSLayoutConstraint::activate(
             {centerX, v->centerYAnchor().constraintEqualTo(w.centerYAnchor(), 10),
              v->leadingAnchor().constraintGreaterThanOrEqualTo(w.leadingAnchor(), 200)});
         return {{v, {200, 422 + 10 - 20, 80, 40}}};
     }},
    {"hugging: the lower-hugging view stretches",
     [](UIWindow& w) -> Expectations {
         auto a = child(w, "a", {100, 20});
         auto b = child(w, "b", {100, 20});
         // One point more than the other view's hugging is enough to settle who stretches. The
         // second view stays at 100 and the first takes the rest: 390 - 10 - 100 = 280.
         b->setContentHuggingPriority(251, NSLayoutConstraintAxis::horizontal);
         NSLayoutConstraint::activate({a->leadingAnchor().constraintEqualTo(w.leadingAnchor()),
                                       b->leadingAnchor().constraintEqualTo(a->trailingAnchor(), 10),
                                       b->trailingAnchor().constraintEqualTo(w.trailingAnchor()),
                                       a->topAnchor().constraintEqualTo(w.topAnchor()),
                                       b->topAnchor().constraintEqualTo(w.topAnchor())});
         return {{a, {0, 0, 280, 20}}, {b, {290, 0, 100, 20}}};
     }},
    {"compression: the lower-resistance view shrinks",
     [](UIWindow& w) -> Expectations {
         auto box = child(w, "box");
         auto a = child(*box, "a", {200, 20});
         auto b = child(*box, "b", {200, 20});
         // Two widths of 200 do not fit into 300. The view with the higher resistance keeps its
         // 200 and the other is cut to 100.
         a->setContentCompressionResistancePriority(751, NSLayoutConstraintAxis::horizontal);
         NSLayoutConstraint::activate({box->leadingAnchor().constraintEqualTo(w.leadingAnchor()),
                                       box->topAnchor().constraintEqualTo(w.topAnchor()),
                                       box->widthAnchor().constraintEqualToConstant(300),
                                       a->leadingAnchor().constraintEqualTo(box->leadingAnchor()),
                                       b->leadingAnchor().constraintEqualTo(a->trailingAnchor()),
                                       b->trailingAnchor().constraintEqualTo(box->trailingAnchor()),
                                       a->topAnchor().constraintEqualTo(box->topAnchor()),
                                       b->topAnchor().constraintEqualTo(box->topAnchor()),
                                       box->bottomAnchor().constraintEqualTo(a->bottomAnchor())});
         return {{box, {0, 0, 300, 20}}, {a, {0, 0, 200, 20}}, {b, {200, 0, 100, 20}}};
     }},
    {"layout margins are measured from the safe area",
     [](UIWindow& w) -> Expectations {
         auto v = child(w, "v");
         auto m = w.layoutMarginsGuide();
         NSLayoutConstraint::activate({v->leadingAnchor().constraintEqualTo(m->leadingAnchor()),
                                       v->trailingAnchor().constraintEqualTo(m->trailingAnchor()),
                                       v->topAnchor().constraintEqualTo(m->topAnchor()),
                                       v->bottomAnchor().constraintEqualTo(m->bottomAnchor())});
         auto inner = child(*v, "inner");
         v->setDirectionalLayoutMargins({1, 2, 3, 4});
         NSLayoutConstraint::activate({
             NSLayoutConstraint::make(inner, NSLayoutAttribute::leading, NSLayoutRelation::equal, v,
                                      NSLayoutAttribute::leadingMargin),
             NSLayoutConstraint::make(inner, NSLayoutAttribute::trailing, NSLayoutRelation::equal, v,
                                      NSLayoutAttribute::trailingMargin),
             NSLayoutConstraint::make(inner, NSLayoutAttribute::top, NSLayoutRelation::equal, v,
                                      NSLayoutAttribute::topMargin),
             inner->heightAnchor().constraintEqualToConstant(10),
         });
         // The window's margins of 8 add to its safe area: top 47 + 8 = 55, and 34 + 8 = 42 off
         // the bottom. Inside, the directional margins run top, leading, bottom, trailing, so the
         // inner view starts at (2, 1) and is 374 - 2 - 4 = 368 wide.
         return {{v, {8, 55, 374, 844 - 55 - 42}}, {inner, {2, 1, 368, 10}}};
     }},
    {"frames of views that translate them, with autoresizing",
     [](UIWindow& w) -> Expectations {
         auto box = child(w, "box");
         NSLayoutConstraint::activate({box->leadingAnchor().constraintEqualTo(w.leadingAnchor()),
                                       box->topAnchor().constraintEqualTo(w.topAnchor()),
                                       box->widthAnchor().constraintEqualToConstant(300),
                                       box->heightAnchor().constraintEqualToConstant(100)});
         // This view keeps the default translation of its frame into constraints, which is what
         // lets the pinned view attach to its trailing edge: 10 + 50 + 5 = 65.
         auto fixed = UIView::make({10, 10, 50, 50});
         // Added while the box is still 0 wide: the right margin is -10 and stays so.
         auto flexible = UIView::make({10, 70, 0, 20});
         flexible->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
         box->addSubview(fixed);
         box->addSubview(flexible);
         auto pinned = child(*box, "pinned");
         NSLayoutConstraint::activate({pinned->leadingAnchor().constraintEqualTo(fixed->trailingAnchor(), 5),
                                       pinned->topAnchor().constraintEqualTo(fixed->topAnchor()),
                                       pinned->widthAnchor().constraintEqualToConstant(5),
                                       pinned->heightAnchor().constraintEqualToConstant(5)});
         // The flexible view keeps its left margin of 10 and right margin of -10 as the box grows
         // to 300, so its width is 300 - 10 + 10 = 300.
         return {{fixed, {10, 10, 50, 50}}, {flexible, {10, 70, 300, 20}}, {pinned, {65, 10, 5, 5}}};
     }},
    {"wrapping height follows the solved width",
     [](UIWindow& w) -> Expectations {
         auto text = autoLayoutView<WrappingView>(500.0);
         w.addSubview(text);
         NSLayoutConstraint::activate({text->leadingAnchor().constraintEqualTo(w.leadingAnchor(), 20),
                                       text->trailingAnchor().constraintEqualTo(w.trailingAnchor(), -20),
                                       text->topAnchor().constraintEqualTo(w.topAnchor())});
         // The width is solved first, 390 - 20 - 20 = 350. Text with a length of 500 then needs
         // two rows there, 40 high, so the height depends on a value that is known only after
         // solving.
         return {{text, {20, 0, 350, 40}}};
     }},
};

class AutoLayout : public ::testing::Test {
protected:
    // The main screen is one shared object, and its settings could otherwise leak from one test
    // into the next.
    void SetUp() override { UIScreen::main().reset(); }
};

} // namespace

TEST_F(AutoLayout, ConstraintSystemsGiveExpectedFrames) {
    for (const auto& c : layoutCases) {
        // A new window for each row keeps the views and constraints of one case out of the next.
        auto window = make<UIWindow>();
        const auto expected = c.build(*window);
        window->layoutIfNeeded();
        expectFrames(expected, c.name);
    }
}

// Solves one window, then changes two constants and the window's size, and compares it with a
// second window built with the final values. A solver that keeps state between passes must not let
// the path it took show in the result.
TEST_F(AutoLayout, EditsGiveTheSameFramesAsAFreshSolve) {
    auto build = [](UIWindow& w, double inset, double height) {
        auto a = child(w, "a", {120, 30});
        auto b = child(w, "b");
        auto lead = a->leadingAnchor().constraintEqualTo(w.leadingAnchor(), inset);
        auto h = b->heightAnchor().constraintEqualToConstant(height);
        NSLayoutConstraint::activate({lead,
                                      a->topAnchor().constraintEqualTo(w.safeAreaLayoutGuide()->topAnchor()),
                                      b->topAnchor().constraintEqualTo(a->bottomAnchor(), 8),
                                      b->leadingAnchor().constraintEqualTo(a->leadingAnchor()),
                                      b->trailingAnchor().constraintEqualTo(w.trailingAnchor(), -16), h});
        return std::tuple{a, b, lead, h};
    };
    auto edited = make<UIWindow>();
    auto [a, b, lead, h] = build(*edited, 16, 40);
    // The first solve is essential: without it the changes below would merely alter the input of a
    // first solve and no edit would be tested.
    edited->layoutIfNeeded();
    lead->setConstant(30);
    h->setConstant(75);
    edited->setFrame({0, 0, 320, 600});
    edited->layoutIfNeeded();

    auto fresh = make<UIWindow>(CGRect{0, 0, 320, 600});
    auto [fa, fb, flead, fh] = build(*fresh, 30, 75);
    fresh->layoutIfNeeded();
    EXPECT_EQ(a->frame(), fa->frame());
    EXPECT_EQ(b->frame(), fb->frame());
    // Also pins the absolute values, in case both windows were wrong in the same way: y is 47 + 30
    // + 8 = 85 and the width is 320 - 30 - 16 = 274.
    EXPECT_EQ(b->frame(), (CGRect{30, 47 + 30 + 8, 320 - 46, 75}));
}

TEST_F(AutoLayout, IntrinsicSizeChangesAreEdits) {
    auto w = make<UIWindow>();
    auto v = autoLayoutView<SizedView>(CGSize{50, 20});
    w->addSubview(v);
    NSLayoutConstraint::activate({v->leadingAnchor().constraintEqualTo(w->leadingAnchor()),
                                  v->topAnchor().constraintEqualTo(w->topAnchor())});
    w->layoutIfNeeded();
    EXPECT_EQ(v->frame(), (CGRect{0, 0, 50, 20}));
    // No constraint is touched and no layout is requested here by the test, so the new size has to
    // reach the solver through the view's own change.
    v->setSize({70, 25});
    w->layoutIfNeeded();
    EXPECT_EQ(v->frame(), (CGRect{0, 0, 70, 25}));
}

TEST_F(AutoLayout, ConflictingRequiredConstraintsAreLoggedOnceAndBroken) {
    std::vector<std::string> log;
    // The sink replaces the shared one and writes to a local list; setSink hands back the earlier
    // sink, which the end of the test reinstalls.
    auto previous = LayoutLog::setSink([&](const std::string& m) { log.push_back(m); });
    auto w = make<UIWindow>();
    auto v = child(*w, "conflicted");
    auto first = v->widthAnchor().constraintEqualToConstant(100);
    auto second = v->widthAnchor().constraintEqualToConstant(200);
    second->setIdentifier("too-wide");
    NSLayoutConstraint::activate({v->leadingAnchor().constraintEqualTo(w->leadingAnchor()),
                                  v->topAnchor().constraintEqualTo(w->topAnchor()),
                                  v->heightAnchor().constraintEqualToConstant(10), first, second});
    w->layoutIfNeeded();
    // Of the two required widths, the one of 100 holds and the second is broken.
    EXPECT_EQ(v->frame(), (CGRect{0, 0, 100, 10}));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Unable to simultaneously satisfy constraints."), std::string::npos);
    EXPECT_NE(log[0].find("'too-wide' SizedView:"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("'conflicted'.width == 100"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("Will attempt to recover by breaking constraint \n<NSLayoutConstraint"),
              std::string::npos);
    // Being broken concerns only the solver. The constraint stays active, which is why it can take
    // effect again below.
    EXPECT_TRUE(second->isActive());

    // Rebuilding does not log the same conflict again; removing the partner restores the broken one.
    v->setTag(1);
    w->setFrame({0, 0, 300, 300});
    // With the width of 100 gone the conflict is over and the 200 applies, with no new log entry.
    first->setActive(false);
    w->layoutIfNeeded();
    EXPECT_EQ(v->frame().size.width, 200);
    EXPECT_EQ(log.size(), 1u);
    LayoutLog::setSink(previous);
}

TEST_F(AutoLayout, SystemLayoutSizeFittingUsesFittingPriorities) {
    auto cell = make<UIView>();
    auto content = child(*cell, "content", {120, 30});
    auto text = autoLayoutView<WrappingView>(600.0);
    cell->addSubview(text);
    NSLayoutConstraint::activate(
        {content->leadingAnchor().constraintEqualTo(cell->leadingAnchor(), 10),
         content->trailingAnchor().constraintLessThanOrEqualTo(cell->trailingAnchor(), -10),
         content->topAnchor().constraintEqualTo(cell->topAnchor(), 10),
         text->topAnchor().constraintEqualTo(content->bottomAnchor()),
         text->leadingAnchor().constraintEqualTo(cell->leadingAnchor()),
         text->trailingAnchor().constraintEqualTo(cell->trailingAnchor()),
         text->bottomAnchor().constraintEqualTo(cell->bottomAnchor(), -10)});
    // The compressed target asks for as little as possible, but weakly, so the text keeps its full
    // width of 600 in one row of 20. The height is 10 + 30 + 20 + 10 = 70.
    EXPECT_EQ(cell->systemLayoutSizeFitting(layoutFittingCompressedSize), (CGSize{600, 70}));
    // A required width of 300 folds the text of length 600 into two rows, so the height is 10 + 30
    // + 40 + 10 = 90. The target height of 0 at the fitting level only pulls the cell tight.
    EXPECT_EQ(cell->systemLayoutSizeFitting({300, 0}, UILayoutPriority::required(),
                                            UILayoutPriority::fittingSizeLevel()),
              (CGSize{300, 90}));
    // At 200 the same text takes three rows, 60 high, and the total rises to 110.
    EXPECT_EQ(cell->systemLayoutSizeFitting({200, 0}, UILayoutPriority::required(),
                                            UILayoutPriority::fittingSizeLevel()),
              (CGSize{200, 110}));
    // Fitting does not move anything.
    EXPECT_EQ(content->frame(), CGRect::zero());
}

// The unsafe area is the bands a window's insets cut into it, passed down: a view overlapping
// a band is inset by the overlap, but hanging outside a superview that has no inset on that
// side costs nothing. A cell measured while its content still has an old, taller frame must
// get the size its margins ask for.
TEST_F(AutoLayout, SafeAreaInsetsComeOnlyFromTheWindowsBands) {
    auto window = make<UIWindow>(); // 390 x 844, insets 47 top and 34 bottom
    auto band = make<UIView>(CGRect{0, 780, 390, 40});
    window->addSubview(band);
    // The bottom band begins at 844 - 34 = 810 and the view ends at 780 + 40 = 820, so 10 points
    // overlap. Its top is far below the upper 47.
    EXPECT_EQ(band->safeAreaInsets(), (UIEdgeInsets{0, 0, 10, 0}));
    auto inside = make<UIView>(CGRect{0, 100, 390, 100});
    window->addSubview(inside);
    // In window coordinates this view spans y 150 to 550 and x -20 to 410. It sticks out of its
    // superview on three sides but touches neither band, so its insets are zero.
    auto overhanging = make<UIView>(CGRect{-20, 50, 430, 400});
    inside->addSubview(overhanging);
    EXPECT_EQ(overhanging->safeAreaInsets(), UIEdgeInsets());

    auto cell = make<UIView>(CGRect{0, 0, 300, 44});
    auto content = make<UIView>(CGRect{0, 0, 300, 200}); // as laid out for an earlier, taller row
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->setLayoutMargins({0, 16, 16, 16});
    cell->addSubview(content);
    auto row = child(*content, "row");
    NSLayoutConstraint::activate(
        {content->topAnchor().constraintEqualTo(cell->topAnchor()),
         content->leadingAnchor().constraintEqualTo(cell->leadingAnchor()),
         content->trailingAnchor().constraintEqualTo(cell->trailingAnchor()),
         content->bottomAnchor().constraintEqualTo(cell->bottomAnchor()),
         row->topAnchor().constraintEqualTo(content->layoutMarginsGuide()->topAnchor()),
         row->bottomAnchor().constraintEqualTo(content->layoutMarginsGuide()->bottomAnchor()),
         row->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
         row->heightAnchor().constraintEqualToConstant(50)});
    // The answer is the row's 50 plus the bottom margin of 16; the top margin is 0. Taking the
    // overhang of the old 200 point frame as unsafe area would make the margins larger and the
    // height wrong.
    EXPECT_EQ(cell->systemLayoutSizeFitting({300, 0}, UILayoutPriority::required(),
                                            UILayoutPriority::fittingSizeLevel())
                  .height,
              66);
}

// One cell asked for its size with one set of root priorities after another, and laid out in
// between, gives what a fresh cell gives for each request.
TEST_F(AutoLayout, ChangedRootPrioritiesGiveWhatAFreshCellGives) {
    // Builds the same tree and constraints on each construction, so a cell with a history can be
    // compared with one that has none.
    struct Cell {
        std::shared_ptr<UIView> view = make<UIView>();
        std::shared_ptr<UIView> content, text;
        Cell() {
            content = child(*view, "content", {120, 30});
            text = autoLayoutView<WrappingView>(600.0);
            view->addSubview(text);
            // At priority 100 this width counts only when nothing stronger decides, so it gives
            // the solver an optional constraint that competes with the root's changing priorities.
            auto preferred = view->widthAnchor().constraintEqualToConstant(320);
            preferred->setPriority(100);
            // The cell's bottom is an inequality, unlike in the fitting test above, so the cell
            // may be laid out taller than its text needs without breaking a required constraint.
            NSLayoutConstraint::activate(
                {content->leadingAnchor().constraintEqualTo(view->leadingAnchor(), 10),
                 content->trailingAnchor().constraintLessThanOrEqualTo(view->trailingAnchor(), -10),
                 content->topAnchor().constraintEqualTo(view->topAnchor(), 10),
                 text->topAnchor().constraintEqualTo(content->bottomAnchor()),
                 text->leadingAnchor().constraintEqualTo(view->leadingAnchor()),
                 text->trailingAnchor().constraintEqualTo(view->trailingAnchor()),
                 view->bottomAnchor().constraintGreaterThanOrEqualTo(text->bottomAnchor(), 10), preferred});
        }
    };
    struct Request {
        CGSize target;
        UILayoutPriority width, height;
        std::optional<CGSize> layoutAt; // then laid out at this size
    };
    const UILayoutPriority fitting = UILayoutPriority::fittingSizeLevel(),
                           required = UILayoutPriority::required();
    // The order matters, because the reused cell carries its solver state from one request to the
    // next. The second request repeats the first after a layout at the fitting height, and the
    // third follows a layout at 140 where the cell needs only 90.
    const std::vector<Request> requests = {
        {{300, 0}, required, fitting, CGSize{300, 90}},
        {{300, 0}, required, fitting, CGSize{300, 140}}, // laid out taller than it asked for
        {{0, 0}, fitting, fitting, std::nullopt},
        // The width's priority moves between optional levels, above and below the text's
        // compression resistance.
        {{200, 0}, 800, fitting, std::nullopt},
        {{200, 0}, fitting, 800, CGSize{250, 120}},
        {{200, 0}, required, fitting, std::nullopt},
    };
    Cell reused;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const Request& r = requests[i];
        // Made anew in each round, so it never carries state from an earlier request.
        Cell fresh;
        EXPECT_EQ(reused.view->systemLayoutSizeFitting(r.target, r.width, r.height),
                  fresh.view->systemLayoutSizeFitting(r.target, r.width, r.height))
            << "request " << i;
        if (!r.layoutAt)
            continue;
        // Both cells get the same frame, which makes their subviews comparable. For the reused
        // cell this layout is also part of the history that the next request starts from.
        for (auto* cell : {&reused, &fresh}) {
            cell->view->setFrame({{0, 0}, *r.layoutAt});
            cell->view->layoutIfNeeded();
        }
        EXPECT_EQ(reused.content->frame(), fresh.content->frame()) << "request " << i;
        EXPECT_EQ(reused.text->frame(), fresh.text->frame()) << "request " << i;
    }
}

TEST_F(AutoLayout, ViewsWithoutCommonAncestorStopTheProgram) {
    auto a = make<UIView>();
    auto b = make<UIView>();
    // The statement runs in a child process, so the stop ends that process and not the test run.
    // The message is matched as a pattern against the child's error output.
    EXPECT_DEATH(a->leadingAnchor().constraintEqualTo(b->leadingAnchor())->setActive(true),
                 "no common ancestor");
}

namespace {

// Counts its layout passes; `during` runs inside each one.
class CountingView : public SizedView {
public:
    void layoutSubviews() override {
        // Counted before the callback runs, so a callback that starts another layout already sees
        // this pass in the number.
        ++passes;
        // Calling an empty std::function throws, and most views here have no callback.
        if (during)
            during();
    }
    int passes = 0;
    std::function<void()> during;
};

} // namespace

// Follows changes through nested layout engines, first a constant edited deep in the tree, then a
// view added in the middle of a pass, then a subtree taken out of its window. Pass counts on a
// quiet sibling show that the work stays where it is needed.
TEST_F(AutoLayout, APassReachesEveryChangeHoweverDeepAndLeavesTheRestAlone) {
    // window › row (its own engine) › cell (another) › label, beside a quiet sibling.
    auto window = make<UIWindow>();
    auto row = make<CountingView>();
    row->setFrame({0, 100, 390, 80});
    // The row and the cell both become boundaries, so a change at the label sits two engines away
    // from the window where layout is asked for.
    row->setLayoutEngineBoundary(true);
    auto cell = make<CountingView>();
    cell->setFrame({0, 0, 390, 80});
    cell->setLayoutEngineBoundary(true);
    auto label = autoLayoutView<CountingView>();
    auto quiet = make<CountingView>();
    window->addSubview(row);
    window->addSubview(quiet);
    row->addSubview(cell);
    cell->addSubview(label);
    auto inset = label->leadingAnchor().constraintEqualTo(cell->leadingAnchor(), 16);
    NSLayoutConstraint::activate({inset, label->topAnchor().constraintEqualTo(cell->topAnchor(), 8),
                                  label->widthAnchor().constraintEqualToConstant(100),
                                  label->heightAnchor().constraintEqualToConstant(20)});
    window->layoutIfNeeded();
    EXPECT_EQ(label->frame(), (CGRect{16, 8, 100, 20}));
    // Taken after the first layout, so the checks below measure only what the later calls add.
    const int quietPasses = quiet->passes;

    // A constant edited two engines down, with no one asking for layout, is found.
    inset->setConstant(24);
    // The call is made on the window, while the edit belongs to the cell's engine; the pass must
    // find its way down although no view was marked by the test.
    window->layoutIfNeeded();
    EXPECT_EQ(label->frame(), (CGRect{24, 8, 100, 20}));
    EXPECT_EQ(quiet->passes, quietPasses) << "a branch with nothing to do is not laid out";

    // A view added during a pass, and a sibling waiting when a nested layoutIfNeeded comes, are
    // laid out before the outer call returns.
    auto added = autoLayoutView<CountingView>();
    row->during = [&] {
        // The row may be laid out again within the same call, and without this check the callback
        // would add a second set of constraints.
        if (added->superview())
            return;
        cell->addSubview(added);
        NSLayoutConstraint::activate({added->leadingAnchor().constraintEqualTo(cell->leadingAnchor()),
                                      added->topAnchor().constraintEqualTo(label->bottomAnchor(), 4),
                                      added->widthAnchor().constraintEqualToConstant(50),
                                      added->heightAnchor().constraintEqualToConstant(10)});
        added->layoutIfNeeded();
        // The new view hangs 4 below the label, which gives 8 + 20 + 4 = 32. It must already be
        // right here, inside the row's own pass and not only when the window's call ends.
        EXPECT_EQ(added->frame(), (CGRect{0, 32, 50, 10})) << "the nested call solved the new view";
    };
    row->setNeedsLayout();
    // Gives the sibling pending work of its own, which the nested call made inside the row must
    // not cause to be dropped.
    quiet->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_EQ(added->frame(), (CGRect{0, 32, 50, 10}));
    // One pass in total: the nested call laid the view out, and the outer call finds nothing left
    // to do for it.
    EXPECT_EQ(added->passes, 1);
    EXPECT_EQ(quiet->passes, quietPasses + 1);
    // A flag still set at this point would mean that a request made during the pass was left
    // behind when the outer call returned.
    EXPECT_FALSE(row->needsLayout() || quiet->needsLayout() || added->needsLayout());

    // The same tree taken out and laid out on its own still gets its layout.
    row->removeFromSuperview();
    inset->setConstant(32);
    // The row now has no superview and acts as the root of its own pass, and still has to reach
    // the edit in the engine below it.
    row->layoutIfNeeded();
    EXPECT_EQ(label->frame(), (CGRect{32, 8, 100, 20}));
}

// Covers a layout call on a view in the middle of a tree. The call must do the work of its own
// branch and of any superview that can change its size, but leave siblings to a later call.
TEST_F(AutoLayout, LayingOutOneViewTakesItsBranchAndWhatAboveCanMoveIt) {
    // window › list › cell (its own engine) › label, beside another cell.
    auto window = make<UIWindow>();
    auto list = make<CountingView>();
    list->setFrame({0, 0, 390, 400});
    auto cell = make<CountingView>();
    cell->setFrame({0, 0, 390, 44});
    cell->setLayoutEngineBoundary(true);
    auto other = make<CountingView>();
    other->setFrame({0, 44, 390, 44});
    other->setLayoutEngineBoundary(true);
    auto label = autoLayoutView<CountingView>();
    window->addSubview(list);
    list->addSubview(cell);
    list->addSubview(other);
    cell->addSubview(label);
    auto inset = label->leadingAnchor().constraintEqualTo(cell->leadingAnchor(), 16);
    NSLayoutConstraint::activate({inset, label->topAnchor().constraintEqualTo(cell->topAnchor(), 8),
                                  label->trailingAnchor().constraintEqualTo(cell->trailingAnchor(), -16),
                                  label->heightAnchor().constraintEqualToConstant(20)});
    window->layoutIfNeeded();
    // The label is held 16 from both sides of the 390 wide cell, so its width is 390 - 32 = 358.
    // The next edit moves only the leading side, giving 390 - 24 - 16 = 350.
    EXPECT_EQ(label->frame(), (CGRect{16, 8, 358, 20}));

    // A change inside one cell lays out that cell only; its sibling waits for its own pass.
    const int listPasses = list->passes, otherPasses = other->passes;
    inset->setConstant(24);
    // Marks the sibling before the cell is laid out, so there is pending work close by that the
    // call could wrongly pick up.
    other->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(label->frame(), (CGRect{24, 8, 350, 20}));
    EXPECT_EQ(list->passes, listPasses);
    EXPECT_EQ(other->passes, otherPasses) << "a sibling's pending layout is not this view's";
    // The sibling's request was only postponed: the call on the window runs it, exactly once.
    window->layoutIfNeeded();
    EXPECT_EQ(other->passes, otherPasses + 1);

    // A superview waiting to lay out goes first, so the cell is solved at the size it is given.
    list->during = [&] { cell->setFrame({0, 0, 300, 44}); };
    list->setNeedsLayout();
    // Asked of the label, two levels below the list. The list has to run first, because its
    // callback narrows the cell to 300; the label then gets 300 - 24 - 16 = 260 and not a width
    // based on the old 390.
    label->layoutIfNeeded();
    EXPECT_EQ(label->frame(), (CGRect{24, 8, 260, 20}));
    list->during = nullptr;

    // Work that a layout in the branch gives to a view above is done in the same call.
    cell->during = [&] {
        list->setNeedsLayout();
        // Clears itself so that it acts in one pass only. This has to be the last step, since it
        // destroys the lambda that is running.
        cell->during = nullptr;
    };
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_FALSE(list->needsLayout());
    // One pass came from the label's call and one from the request the cell made during its own
    // layout; the edits inside the cell added none.
    EXPECT_EQ(list->passes, listPasses + 2);
}

/*
 * Checks the constraint helpers by building real constraints, solving the layout and comparing the
 * child's frame, and by reading relation, constant and priority from single constraints. The table
 * of edge cases covers the edge sets and insets; each entry pins the child of a fresh container
 * and names the attributes and frame it expects. Helpers given no target use the superview, so the
 * child has to be added to its container before it is pinned. The death test covers views where
 * that superview is absent.
 */
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIView.h"

#include <functional>
#include <gtest/gtest.h>

using namespace PlinthUI;
using namespace UIKit;

namespace {

using A = NSLayoutAttribute;

// A 200 × 100 container with default margins of 8 and one child to pin.
struct Fixture {
    std::shared_ptr<UIView> root = UIView::make({0, 0, 200, 100});
    std::shared_ptr<UIView> child = UIView::make();
    Fixture() { root->addSubview(child); }
    // Constraints affect the frame only after a layout pass, so call this once all of them are in
    // place.
    CGRect solved() {
        root->layoutIfNeeded();
        return child->frame();
    }
};

std::vector<A> keys(const ConstraintDictionary& constraints) {
    std::vector<A> result;
    // Attributes come out in the dictionary's own order. Callers compare that order directly, so
    // the dictionary has to iterate sorted by attribute.
    for (const auto& [attribute, constraint] : constraints)
        result.push_back(attribute);
    return result;
}

// pin returns only the edge constraints. Any size or centre constraint it adds to complete the
// layout is left out of keys.
struct EdgeCase {
    const char* name;
    std::function<ConstraintDictionary(Fixture&)> pin;
    std::vector<A> keys;
    CGRect frame;
};

// The order is top, leading, bottom, trailing. Vertical and horizontal values differ so that a
// mix-up of the axes changes the frame.
const NSDirectionalEdgeInsets insets{8, 16, 8, 16};

const EdgeCase edgeCases[] = {
    {"all edges, no insets",
     [](Fixture& f) { return constrainEdges(f.child); },
     {A::top, A::bottom, A::leading, A::trailing},
     {0, 0, 200, 100}},
    {"all edges with insets",
     [](Fixture& f) {
         // Width is 200 - 16 - 16 = 168 and height 100 - 8 - 8 = 84.
         return constrainEdges(f.child, NSDirectionalRectEdge::all(), nullptr, NSLayoutRelation::equal,
                               insets);
     },
     {A::top, A::bottom, A::leading, A::trailing},
     {16, 8, 168, 84}},
    {"outsets move edges outward",
     [](Fixture& f) {
         // Outsets are insets with the sign turned: the origin moves to -4 and the width grows to
         // 200 + 4 + 4 = 208.
         return constrainEdgesWithOutsets(f.child, NSDirectionalRectEdge::all(), nullptr,
                                          NSLayoutRelation::equal, DirectionalInsets::all(4));
     },
     {A::top, A::bottom, A::leading, A::trailing},
     {-4, -4, 208, 108}},
    {"notBottom",
     [](Fixture& f) {
         // With no bottom edge the height would be undetermined, so it is fixed at 20. The width
         // of 168 agrees with what the two side insets leave, so the constraints do not conflict.
         constrainSize(f.child, 168, 20);
         return constrainEdges(f.child, EdgeSets::notBottom(), f.root, NSLayoutRelation::equal, insets);
     },
     {A::top, A::leading, A::trailing},
     {16, 8, 168, 20}},
    {"notLeading",
     [](Fixture& f) {
         // The fixed width decides the free leading edge: 200 - 16 - 50 = 134.
         constrain(f.child, DimensionAnchor::widthAnchor, 50);
         return constrainEdges(f.child, EdgeSets::notLeading(), nullptr, NSLayoutRelation::equal, insets);
     },
     {A::top, A::bottom, A::trailing},
     {134, 8, 50, 84}},
    {"notTop",
     [](Fixture& f) {
         // The top follows from the bottom edge: 100 - 8 - 30 = 62.
         constrain(f.child, DimensionAnchor::heightAnchor, 30);
         return constrainEdges(f.child, EdgeSets::notTop(), nullptr, NSLayoutRelation::equal, insets);
     },
     {A::bottom, A::leading, A::trailing},
     {16, 62, 168, 30}},
    {"notTrailing",
     [](Fixture& f) {
         // The leading edge stays at 16 and the width alone decides where the child ends, so the
         // trailing inset plays no part.
         constrain(f.child, DimensionAnchor::widthAnchor, 50);
         return constrainEdges(f.child, EdgeSets::notTrailing(), nullptr, NSLayoutRelation::equal, insets);
     },
     {A::top, A::bottom, A::leading},
     {16, 8, 50, 84}},
    {"horizontal, placed by a centre",
     [](Fixture& f) {
         // The side edges say nothing about the vertical position, so height and centre supply it.
         // The centre lies at 50 + 5 = 55, which puts the top of a 10-point child at 50.
         constrain(f.child, DimensionAnchor::heightAnchor, 10);
         constrainCenter(f.child, Center::y(), nullptr, NSLayoutRelation::equal, {0, 5});
         return constrainEdges(f.child, EdgeSets::horizontal(), nullptr, NSLayoutRelation::equal, insets);
     },
     {A::leading, A::trailing},
     {16, 50, 168, 10}},
    {"vertical, placed by a centre",
     [](Fixture& f) {
         // The same idea on the other axis: the centre is at 100 + 10 = 110, so a 40-point child
         // starts at 90.
         constrain(f.child, DimensionAnchor::widthAnchor, 40);
         constrainCenter(f.child, Center::x(), nullptr, NSLayoutRelation::equal, {10, 0});
         return constrainEdges(f.child, EdgeSets::vertical(), nullptr, NSLayoutRelation::equal, insets);
     },
     {A::top, A::bottom},
     {90, 8, 40, 84}},
    {"to the superview's margins",
     [](Fixture& f) {
         // The insets add to the container's margins of 8. Leading becomes 8 + 2 = 10 and the
         // width 200 - 20 = 180, while the vertical edges keep the plain margin.
         return constrainEdgesToMargins(f.child, NSDirectionalRectEdge::all(), nullptr,
                                        NSLayoutRelation::equal, DirectionalInsets::leadingAndTrailing(2));
     },
     {A::top, A::bottom, A::leading, A::trailing},
     {10, 8, 180, 84}},
    {"an empty set builds nothing",
     [](Fixture& f) { return constrainEdges(f.child, NSDirectionalRectEdge::none()); },
     {},
     {0, 0, 0, 0}},
};

} // namespace

TEST(ConstraintHelpers, EdgeSetsAndInsetsGiveTheExpectedFrames) {
    for (const auto& c : edgeCases) {
        // A new container per case, so constraints from one entry cannot influence the next.
        Fixture f;
        auto constraints = c.pin(f);
        auto expected = c.keys;
        // The table lists attributes in reading order; sorting brings them into the dictionary's
        // order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys(constraints), expected) << c.name;
        for (const auto& [attribute, constraint] : constraints) {
            EXPECT_TRUE(constraint->isActive()) << c.name;
            EXPECT_EQ(constraint->priority(), UILayoutPriority::required()) << c.name;
        }
        // The layout runs here. Frames are compared as text, so only differences that the
        // description prints count.
        EXPECT_EQ(f.solved().description(), c.frame.description()) << c.name;
    }
}

TEST(ConstraintHelpers, EdgeSetRawValues) {
    // The edges are bits: top 1, leading 2, bottom 4, trailing 8. Horizontal is therefore 2 + 8 =
    // 10, and notTop is 15 - 1 = 14.
    EXPECT_EQ(EdgeSets::horizontal().rawValue, 10u);
    EXPECT_EQ(EdgeSets::vertical().rawValue, 5u);
    EXPECT_EQ(EdgeSets::notTop().rawValue, 14u);
    EXPECT_EQ(EdgeSets::notLeading().rawValue, 13u);
    EXPECT_EQ(EdgeSets::notBottom().rawValue, 11u);
    EXPECT_EQ(EdgeSets::notTrailing().rawValue, 7u);
}

TEST(ConstraintHelpers, BottomAndTrailingTakeTheInverseRelationAndNegatedInset) {
    Fixture f;
    auto c = constrainEdges(f.child, NSDirectionalRectEdge::all(), nullptr,
                            NSLayoutRelation::greaterThanOrEqual, insets);
    // "At least 8 inside" means top >= container top + 8 but bottom <= container bottom - 8. The
    // far edges thus need both the opposite relation and a negative constant; with only one of
    // them changed, the child could leave the container.
    EXPECT_EQ(c[A::top]->relation(), NSLayoutRelation::greaterThanOrEqual);
    EXPECT_EQ(c[A::leading]->relation(), NSLayoutRelation::greaterThanOrEqual);
    EXPECT_EQ(c[A::bottom]->relation(), NSLayoutRelation::lessThanOrEqual);
    EXPECT_EQ(c[A::trailing]->relation(), NSLayoutRelation::lessThanOrEqual);
    EXPECT_EQ(c[A::top]->constant(), 8);
    EXPECT_EQ(c[A::leading]->constant(), 16);
    EXPECT_EQ(c[A::bottom]->constant(), -8);
    EXPECT_EQ(c[A::trailing]->constant(), -16);
    // A relation value outside the known three builds an equal constraint.
    auto odd =
        constrainEdges(f.child, NSDirectionalRectEdge::top(), nullptr, static_cast<NSLayoutRelation>(7));
    EXPECT_EQ(odd[A::top]->relation(), NSLayoutRelation::equal);
}

TEST(ConstraintHelpers, SingleConstraintForms) {
    Fixture f;
    auto other = UIView::make();
    f.root->addSubview(other);
    NSLayoutConstraint::activate({other->topAnchor().constraintEqualTo(f.root->topAnchor(), 10),
                                  other->leadingAnchor().constraintEqualTo(f.root->leadingAnchor(), 20),
                                  other->widthAnchor().constraintEqualToConstant(30),
                                  other->heightAnchor().constraintEqualToConstant(15)});
    // The anchors above are used directly, without the helpers that switch this off. Left on, the
    // view's empty frame would become constraints that conflict with them.
    other->setTranslatesAutoresizingMaskIntoConstraints(false);
    constrainBelow(f.child, other, NSLayoutRelation::equal, 8);
    constrainAfter(f.child, other, NSLayoutRelation::equal, 4);
    // A constant height has no second item, hence notAnAttribute and the null target.
    auto height = constrain(f.child, A::height, A::notAnAttribute, nullptr, NSLayoutRelation::equal, 1, 44);
    constrainAspectRatio(f.child, 2);
    // The other view occupies x 20 to 50 and y 10 to 25. Adding the gaps gives x = 50 + 4 = 54 and
    // y = 25 + 8 = 33, and the ratio of 2 turns the height of 44 into a width of 88.
    EXPECT_EQ(f.solved().description(), (CGRect{54, 33, 88, 44}).description());
    EXPECT_EQ(height->firstAttribute(), A::height);
    EXPECT_EQ(height->secondItem(), nullptr);

    // Margin anchors pin the receiving view's own margins guide.
    auto margin = constrain(f.child, XAxisAnchor::leadingMarginAnchor, f.root->leadingAnchor(),
                            NSLayoutRelation::equal, 0, 1, false);
    EXPECT_EQ(margin->firstItem(), std::static_pointer_cast<LayoutItem>(f.child->layoutMarginsGuide()));
    auto top = constrain(f.child, YAxisAnchor::bottomMarginAnchor, f.root->bottomAnchor(),
                         NSLayoutRelation::equal, 0, 1, false);
    EXPECT_EQ(top->firstItem(), std::static_pointer_cast<LayoutItem>(f.child->layoutMarginsGuide()));
    // The margin is expressed by the item, not the attribute: bottomMarginAnchor becomes the plain
    // bottom of the margins guide.
    EXPECT_EQ(top->firstAttribute(), A::bottom);
}

TEST(ConstraintHelpers, InactiveConstraintsKeepTheirPriorityAndStillSwitchOffAutoresizing) {
    // This view has no superview, which is enough for constant sizes and for empty sets.
    auto view = UIView::make();
    auto size = constrainSize(view, 10, 20, NSLayoutRelation::lessThanOrEqual, 250, false);
    EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());
    // An assertion rather than an expectation, because the lookups below dereference both entries.
    ASSERT_EQ(keys(size), (std::vector<A>{A::width, A::height}));
    for (const auto& [attribute, constraint] : size) {
        EXPECT_FALSE(constraint->isActive());
        EXPECT_EQ(constraint->priority(), 250);
        EXPECT_EQ(constraint->relation(), NSLayoutRelation::lessThanOrEqual);
    }
    EXPECT_EQ(size[A::width]->constant(), 10);
    EXPECT_EQ(size[A::height]->constant(), 20);
    // Empty sets need no target, even without a superview.
    EXPECT_TRUE(constrainEdges(view, NSDirectionalRectEdge::none()).empty());
    EXPECT_TRUE(constrainCenter(view, Center{}).empty());
}

TEST(ConstraintHelpersDeathTest, EdgesWithoutTargetOrSuperviewStopTheProgram) {
    auto view = UIView::make();
    // The default edge set is not empty, so a target is required and there is none to fall back
    // on.
    EXPECT_DEATH(constrainEdges(view), "no superview");
    EXPECT_DEATH(constrainCenter(view), "no superview");
    EXPECT_DEATH(constrainEdgesToMargins(view, EdgeSets::horizontal()), "no superview");
}

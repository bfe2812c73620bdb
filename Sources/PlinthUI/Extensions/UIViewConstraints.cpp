/*
 * Turns one call into a configured Auto Layout constraint, or a dictionary of them keyed by
 * attribute. Helpers for edges, centres and sizes split their request into single calls to the
 * constrain overloads, which switch off the view's autoresizing translation and build the
 * constraint for the given relation. Each result then passes through finish, which sets priority
 * and activation. Where a target may be omitted, the superview takes its place, so such a view has
 * to be in its hierarchy before the call.
 */
#include "PlinthUI/Extensions/UIViewConstraints.h"

#include "Foundation/FatalError.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIView.h"

using namespace UIKit;

namespace PlinthUI {

namespace {

// Any relation value other than the three known ones builds an equal constraint.
template <class Anchor>
Constraint relate(const Anchor& anchor, const Anchor& to, NSLayoutRelation relation, CGFloat constant) {
    // Position anchors need only a target and a constant, so one template serves both axes.
    // Dimensions also take a multiplier or no target at all, so their overloads switch on the
    // relation themselves.
    switch (relation) {
    case NSLayoutRelation::greaterThanOrEqual:
        return anchor.constraintGreaterThanOrEqualTo(to, constant);
    case NSLayoutRelation::lessThanOrEqual:
        return anchor.constraintLessThanOrEqualTo(to, constant);
    default:
        return anchor.constraintEqualTo(to, constant);
    }
}

// Last step of each constrain overload. Priority is set before activation because UIKit does not
// allow a constraint that is already active to change between required and optional.
Constraint finish(const Constraint& constraint, UILayoutPriority priority, bool isActive) {
    constraint->setPriority(priority);
    constraint->setActive(isActive);
    return constraint;
}

// Swaps the two inequalities for the bottom and trailing edges, where moving inward means a
// smaller coordinate. Equal, and any unknown value, comes back unchanged.
NSLayoutRelation getInverseRelation(NSLayoutRelation relation) {
    switch (relation) {
    case NSLayoutRelation::greaterThanOrEqual:
        return NSLayoutRelation::lessThanOrEqual;
    case NSLayoutRelation::lessThanOrEqual:
        return NSLayoutRelation::greaterThanOrEqual;
    default:
        return relation;
    }
}

// Maps the selector to an anchor of the view itself or, for the margin cases, of its
// layout-margins guide, which lies inside the view by its margins.
NSLayoutXAxisAnchor anchorOf(UIView& view, XAxisAnchor anchor) {
    switch (anchor) {
    case XAxisAnchor::leadingAnchor:
        return view.leadingAnchor();
    case XAxisAnchor::centerXAnchor:
        return view.centerXAnchor();
    case XAxisAnchor::trailingAnchor:
        return view.trailingAnchor();
    case XAxisAnchor::leadingMarginAnchor:
        return view.layoutMarginsGuide()->leadingAnchor();
    case XAxisAnchor::centerXMarginAnchor:
        return view.layoutMarginsGuide()->centerXAnchor();
    case XAxisAnchor::trailingMarginAnchor:
        return view.layoutMarginsGuide()->trailingAnchor();
    }
    // Reached only by a value outside the enumerators, which is treated as leading. With no
    // default in the switch, compilers can warn when a new enumerator is left out.
    return view.leadingAnchor();
}

// Vertical counterpart of the overload above; a value outside the enumerators ends up as the top
// anchor.
NSLayoutYAxisAnchor anchorOf(UIView& view, YAxisAnchor anchor) {
    switch (anchor) {
    case YAxisAnchor::topAnchor:
        return view.topAnchor();
    case YAxisAnchor::centerYAnchor:
        return view.centerYAnchor();
    case YAxisAnchor::bottomAnchor:
        return view.bottomAnchor();
    case YAxisAnchor::topMarginAnchor:
        return view.layoutMarginsGuide()->topAnchor();
    case YAxisAnchor::centerYMarginAnchor:
        return view.layoutMarginsGuide()->centerYAnchor();
    case YAxisAnchor::bottomMarginAnchor:
        return view.layoutMarginsGuide()->bottomAnchor();
    }
    return view.topAnchor();
}

NSLayoutDimension anchorOf(UIView& view, DimensionAnchor anchor) {
    // Whatever is not heightAnchor is taken as width, so a new enumerator would need its own case
    // here.
    return anchor == DimensionAnchor::heightAnchor ? view.heightAnchor() : view.widthAnchor();
}

// The explicit target, else the superview; a helper that needs one and has neither is a
// programming error.
AnchorableRef requireTarget(const ViewRef& view, const AnchorableRef& to, const char* helper) {
    // An explicit target wins even when the view has a superview. The helper's name goes into the
    // message so that the failing call can be identified.
    if (to)
        return to;
    if (auto superview = view->superview())
        return superview;
    Foundation::fatalError(std::string(helper) + ": the view has no superview and no target was given");
}

} // namespace

Constraint constrain(const ViewRef& view, NSLayoutAttribute attribute, NSLayoutAttribute to,
                     const AnchorableRef& of, NSLayoutRelation relatedBy, CGFloat multiplier,
                     CGFloat constant, UILayoutPriority priority, bool isActive) {
    // Left on, the view's autoresizing mask would be translated into constraints of its own, which
    // would conflict with the one built here. Only the constrained view is changed, never the
    // target.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    switch (relatedBy) {
    case NSLayoutRelation::greaterThanOrEqual:
    case NSLayoutRelation::lessThanOrEqual:
        break;
    default:
        // An unknown relation becomes equal before it reaches the factory, matching what relate
        // and the dimension overloads do through their default branches.
        relatedBy = NSLayoutRelation::equal;
    }
    auto constraint = NSLayoutConstraint::make(view, attribute, relatedBy, of, to, multiplier, constant);
    return finish(constraint, priority, isActive);
}

// The target is a finished anchor, so unlike the edge and centre helpers this overload needs no
// superview lookup. The same holds for the vertical one below.
Constraint constrain(const ViewRef& view, XAxisAnchor anchor, const NSLayoutXAxisAnchor& to,
                     NSLayoutRelation relatedBy, CGFloat constant, UILayoutPriority priority, bool isActive) {
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return finish(relate(anchorOf(*view, anchor), to, relatedBy, constant), priority, isActive);
}

Constraint constrain(const ViewRef& view, YAxisAnchor anchor, const NSLayoutYAxisAnchor& to,
                     NSLayoutRelation relatedBy, CGFloat constant, UILayoutPriority priority, bool isActive) {
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return finish(relate(anchorOf(*view, anchor), to, relatedBy, constant), priority, isActive);
}

Constraint constrain(const ViewRef& view, DimensionAnchor anchor, CGFloat constant,
                     NSLayoutRelation relatedBy, UILayoutPriority priority, bool isActive) {
    // A fixed size involves no second item, so this overload needs neither a target nor a
    // superview.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto dimension = anchorOf(*view, anchor);
    Constraint constraint;
    switch (relatedBy) {
    case NSLayoutRelation::greaterThanOrEqual:
        constraint = dimension.constraintGreaterThanOrEqualToConstant(constant);
        break;
    case NSLayoutRelation::lessThanOrEqual:
        constraint = dimension.constraintLessThanOrEqualToConstant(constant);
        break;
    default:
        constraint = dimension.constraintEqualToConstant(constant);
    }
    return finish(constraint, priority, isActive);
}

// The multiplier applies to the target before the constant is added: with multiplier 0.5 and
// constant 10, a target of 200 gives 110.
Constraint constrain(const ViewRef& view, DimensionAnchor anchor, const NSLayoutDimension& to,
                     NSLayoutRelation relatedBy, CGFloat multiplier, CGFloat constant,
                     UILayoutPriority priority, bool isActive) {
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto dimension = anchorOf(*view, anchor);
    Constraint constraint;
    switch (relatedBy) {
    case NSLayoutRelation::greaterThanOrEqual:
        constraint = dimension.constraintGreaterThanOrEqualTo(to, multiplier, constant);
        break;
    case NSLayoutRelation::lessThanOrEqual:
        constraint = dimension.constraintLessThanOrEqualTo(to, multiplier, constant);
        break;
    default:
        constraint = dimension.constraintEqualTo(to, multiplier, constant);
    }
    return finish(constraint, priority, isActive);
}

Constraint constrainAspectRatio(const ViewRef& view, CGFloat ratio, CGFloat offset,
                                NSLayoutRelation relatedBy, UILayoutPriority priority, bool isActive) {
    // The target is the view's own height, so the constraint ties its two dimensions together and
    // needs no other view. With ratio 1.5 and offset 10, a height of 90 gives a width of 145.
    return constrain(view, DimensionAnchor::widthAnchor, view->heightAnchor(), relatedBy, ratio, offset,
                     priority, isActive);
}

// The other item is dereferenced at once and has no superview fallback, so it must not be null.
// With greaterThanOrEqual and offset 8 the gap is at least 8 points.
Constraint constrainBelow(const ViewRef& view, const AnchorableRef& below, NSLayoutRelation relatedBy,
                          CGFloat offset, UILayoutPriority priority, bool isActive) {
    return constrain(view, YAxisAnchor::topAnchor, below->bottomAnchor(), relatedBy, offset, priority,
                     isActive);
}

// Horizontal counterpart of constrainBelow, with the same need for a non-null item. Leading and
// trailing follow the layout direction, so the view lands to the left of the other in a
// right-to-left layout.
Constraint constrainAfter(const ViewRef& view, const AnchorableRef& after, NSLayoutRelation relatedBy,
                          CGFloat offset, UILayoutPriority priority, bool isActive) {
    return constrain(view, XAxisAnchor::leadingAnchor, after->trailingAnchor(), relatedBy, offset, priority,
                     isActive);
}

ConstraintDictionary constrainCenter(const ViewRef& view, Center center, const AnchorableRef& to,
                                     NSLayoutRelation relatedBy, UIOffset offset, UILayoutPriority priority,
                                     bool isActive) {
    ConstraintDictionary constraints;
    // An empty selection returns before the target is looked up, so it is valid even for a view
    // without a superview, and it leaves the autoresizing flag as it was.
    if (center.rawValue == 0)
        return constraints;
    const auto target = requireTarget(view, to, "constrainCenter");
    // Each axis is tested on its own bit: all() is 3, which contains both x (1) and y (2). A
    // positive horizontal offset moves the view right, a positive vertical one down.
    if (center.contains(Center::x()))
        constraints[NSLayoutAttribute::centerX] =
            constrain(view, XAxisAnchor::centerXAnchor, target->centerXAnchor(), relatedBy, offset.horizontal,
                      priority, isActive);
    if (center.contains(Center::y()))
        constraints[NSLayoutAttribute::centerY] =
            constrain(view, YAxisAnchor::centerYAnchor, target->centerYAnchor(), relatedBy, offset.vertical,
                      priority, isActive);
    return constraints;
}

ConstraintDictionary constrainEdges(const ViewRef& view, NSDirectionalRectEdge edges, const AnchorableRef& to,
                                    NSLayoutRelation relatedBy, NSDirectionalEdgeInsets with,
                                    UILayoutPriority priority, bool isActive) {
    ConstraintDictionary constraints;
    // As in constrainCenter, asking for no edges does nothing and needs no target.
    if (edges.isEmpty())
        return constraints;
    const auto target = requireTarget(view, to, "constrainEdges");
    // With greaterThanOrEqual and insets of 16, top becomes at least target top + 16, while bottom
    // becomes at most target bottom - 16. Both keep the view at least 16 points inside; without
    // the inversion the bottom edge could only be pushed outward.
    const auto inverse = getInverseRelation(relatedBy);
    if (edges.contains(NSDirectionalRectEdge::top()))
        constraints[NSLayoutAttribute::top] = constrain(view, YAxisAnchor::topAnchor, target->topAnchor(),
                                                        relatedBy, with.top, priority, isActive);
    if (edges.contains(NSDirectionalRectEdge::leading()))
        constraints[NSLayoutAttribute::leading] =
            constrain(view, XAxisAnchor::leadingAnchor, target->leadingAnchor(), relatedBy, with.leading,
                      priority, isActive);
    // The inset is negated because coordinates grow downward, so moving the bottom edge inward
    // means subtracting.
    if (edges.contains(NSDirectionalRectEdge::bottom()))
        constraints[NSLayoutAttribute::bottom] =
            constrain(view, YAxisAnchor::bottomAnchor, target->bottomAnchor(), inverse, -with.bottom,
                      priority, isActive);
    // Same inversion and negation as for the bottom edge, here along the reading direction.
    if (edges.contains(NSDirectionalRectEdge::trailing()))
        constraints[NSLayoutAttribute::trailing] =
            constrain(view, XAxisAnchor::trailingAnchor, target->trailingAnchor(), inverse, -with.trailing,
                      priority, isActive);
    return constraints;
}

ConstraintDictionary constrainEdgesWithOutsets(const ViewRef& view, NSDirectionalRectEdge edges,
                                               const ViewRef& to, NSLayoutRelation relatedBy,
                                               NSDirectionalEdgeInsets outsets, UILayoutPriority priority,
                                               bool isActive) {
    // An outset of 8 becomes an inset of -8: top is pinned to target top - 8, and the second
    // negation in constrainEdges pins bottom to target bottom + 8. A null target passes through
    // and falls back to the superview there.
    const NSDirectionalEdgeInsets insets{-outsets.top, -outsets.leading, -outsets.bottom, -outsets.trailing};
    return constrainEdges(view, edges, to, relatedBy, insets, priority, isActive);
}

ConstraintDictionary constrainEdgesToMargins(const ViewRef& view, NSDirectionalRectEdge edges,
                                             const ViewRef& to, NSLayoutRelation relatedBy,
                                             NSDirectionalEdgeInsets with, UILayoutPriority priority,
                                             bool isActive) {
    // The owner has to be settled here, because constrainEdges would fall back to the superview's
    // own edges rather than to its margins.
    const auto owner = to ? to : view->superview();
    const AnchorableRef guide = owner ? AnchorableRef(owner->layoutMarginsGuide()) : nullptr;
    // Stops under this helper's name instead of that of constrainEdges. With no edges requested a
    // null guide is harmless, since constrainEdges returns before using it.
    if (!guide && !edges.isEmpty())
        Foundation::fatalError("constrainEdgesToMargins: the view has no superview and no target was given");
    return constrainEdges(view, edges, guide, relatedBy, with, priority, isActive);
}

ConstraintDictionary constrainSize(const ViewRef& view, CGSize size, NSLayoutRelation relatedBy,
                                   UILayoutPriority priority, bool isActive) {
    // Both dimensions share one relation and priority, so lessThanOrEqual caps width and height
    // independently and does not keep their proportion.
    return {{NSLayoutAttribute::width,
             constrain(view, DimensionAnchor::widthAnchor, size.width, relatedBy, priority, isActive)},
            {NSLayoutAttribute::height,
             constrain(view, DimensionAnchor::heightAnchor, size.height, relatedBy, priority, isActive)}};
}

ConstraintDictionary constrainSize(const ViewRef& view, CGFloat width, CGFloat height,
                                   NSLayoutRelation relatedBy, UILayoutPriority priority, bool isActive) {
    return constrainSize(view, CGSize{width, height}, relatedBy, priority, isActive);
}

ConstraintDictionary constrainSize(const ViewRef& view, CGFloat side, NSLayoutRelation relatedBy,
                                   UILayoutPriority priority, bool isActive) {
    // Pins both dimensions to the same constant; under an inequality the view may still end up not
    // square.
    return constrainSize(view, CGSize{side, side}, relatedBy, priority, isActive);
}

} // namespace PlinthUI

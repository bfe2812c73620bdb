#pragma once
// Auto Layout in one call: each helper switches off the view's autoresizing translation, builds
// one constraint (or one per edge or axis) against another anchor, view or layout guide, sets its
// priority, activates it unless told not to, and returns what it built so the caller can change
// its constant or activation later.
//
//     PlinthUI::constrainEdges(label, EdgeSets::horizontal(), nullptr, equal, DirectionalInsets::all(16));
//     PlinthUI::constrainBelow(subtitle, title, NSLayoutRelation::equal, 8);
//
// Bottom and trailing edges take the inverse relation and the negated inset, so a positive inset
// always moves an edge inward and a relation reads the same on all four sides. The edge, margin
// and centre helpers stop the program when the view has neither a target nor a superview.

#include "PlinthUI/Foundations/AnchorSelectors.h"
#include "PlinthUI/Protocols/Anchorable.h"
#include "UIKit/CGSize.h"
#include "UIKit/NSDirectionalEdgeInsets.h"
#include "UIKit/NSDirectionalRectEdge.h"
#include "UIKit/UILayoutPriority.h"
#include "UIKit/UIOffset.h"

#include <memory>

namespace UIKit {
class UIView;
}

namespace PlinthUI {

using Constraint = std::shared_ptr<UIKit::NSLayoutConstraint>;
using UIKit::NSLayoutAttribute;
using UIKit::NSLayoutRelation;
using UIKit::UILayoutPriority;

using ViewRef = std::shared_ptr<UIKit::UIView>;
using AnchorableRef = std::shared_ptr<Anchorable>;

// view.attribute (relation) of.to × multiplier + constant; with no `of` a fixed width or height.
Constraint constrain(const ViewRef& view, NSLayoutAttribute attribute,
                     NSLayoutAttribute to = NSLayoutAttribute::notAnAttribute,
                     const AnchorableRef& of = nullptr, NSLayoutRelation relatedBy = NSLayoutRelation::equal,
                     UIKit::CGFloat multiplier = 1, UIKit::CGFloat constant = 0,
                     UILayoutPriority priority = UILayoutPriority::required(), bool isActive = true);

Constraint constrain(const ViewRef& view, XAxisAnchor anchor, const UIKit::NSLayoutXAxisAnchor& to,
                     NSLayoutRelation relatedBy = NSLayoutRelation::equal, UIKit::CGFloat constant = 0,
                     UILayoutPriority priority = UILayoutPriority::required(), bool isActive = true);

Constraint constrain(const ViewRef& view, YAxisAnchor anchor, const UIKit::NSLayoutYAxisAnchor& to,
                     NSLayoutRelation relatedBy = NSLayoutRelation::equal, UIKit::CGFloat constant = 0,
                     UILayoutPriority priority = UILayoutPriority::required(), bool isActive = true);

// A dimension against a constant.
Constraint constrain(const ViewRef& view, DimensionAnchor anchor, UIKit::CGFloat constant,
                     NSLayoutRelation relatedBy = NSLayoutRelation::equal,
                     UILayoutPriority priority = UILayoutPriority::required(), bool isActive = true);

// A dimension against another dimension × multiplier + constant.
Constraint constrain(const ViewRef& view, DimensionAnchor anchor, const UIKit::NSLayoutDimension& to,
                     NSLayoutRelation relatedBy = NSLayoutRelation::equal, UIKit::CGFloat multiplier = 1,
                     UIKit::CGFloat constant = 0, UILayoutPriority priority = UILayoutPriority::required(),
                     bool isActive = true);

// width (relation) height × ratio + offset.
Constraint constrainAspectRatio(const ViewRef& view, UIKit::CGFloat ratio, UIKit::CGFloat offset = 0,
                                NSLayoutRelation relatedBy = NSLayoutRelation::equal,
                                UILayoutPriority priority = UILayoutPriority::required(),
                                bool isActive = true);

// constrain(below:): own top (relation) the other's bottom + offset.
Constraint constrainBelow(const ViewRef& view, const AnchorableRef& below,
                          NSLayoutRelation relatedBy = NSLayoutRelation::equal, UIKit::CGFloat offset = 0,
                          UILayoutPriority priority = UILayoutPriority::required(), bool isActive = true);

// constrain(after:): own leading (relation) the other's trailing + offset.
Constraint constrainAfter(const ViewRef& view, const AnchorableRef& after,
                          NSLayoutRelation relatedBy = NSLayoutRelation::equal, UIKit::CGFloat offset = 0,
                          UILayoutPriority priority = UILayoutPriority::required(), bool isActive = true);

// Keys .centerX and .centerY; `to` defaults to the superview. The relation is not inverted.
ConstraintDictionary
constrainCenter(const ViewRef& view, Center center = Center::all(), const AnchorableRef& to = nullptr,
                NSLayoutRelation relatedBy = NSLayoutRelation::equal, UIKit::UIOffset offset = {},
                UILayoutPriority priority = UILayoutPriority::required(), bool isActive = true);

// Keys .top, .leading, .bottom, .trailing; `to` defaults to the superview.
ConstraintDictionary
constrainEdges(const ViewRef& view, UIKit::NSDirectionalRectEdge edges = UIKit::NSDirectionalRectEdge::all(),
               const AnchorableRef& to = nullptr, NSLayoutRelation relatedBy = NSLayoutRelation::equal,
               UIKit::NSDirectionalEdgeInsets with = {},
               UILayoutPriority priority = UILayoutPriority::required(), bool isActive = true);

// The insets form with every outset negated: a positive outset moves that edge outward.
ConstraintDictionary
constrainEdgesWithOutsets(const ViewRef& view,
                          UIKit::NSDirectionalRectEdge edges = UIKit::NSDirectionalRectEdge::all(),
                          const ViewRef& to = nullptr, NSLayoutRelation relatedBy = NSLayoutRelation::equal,
                          UIKit::NSDirectionalEdgeInsets outsets = {},
                          UILayoutPriority priority = UILayoutPriority::required(), bool isActive = true);

// The insets form against the layout-margins guide of `to` (default: the superview).
ConstraintDictionary
constrainEdgesToMargins(const ViewRef& view,
                        UIKit::NSDirectionalRectEdge edges = UIKit::NSDirectionalRectEdge::all(),
                        const ViewRef& to = nullptr, NSLayoutRelation relatedBy = NSLayoutRelation::equal,
                        UIKit::NSDirectionalEdgeInsets with = {},
                        UILayoutPriority priority = UILayoutPriority::required(), bool isActive = true);

// Keys .width and .height.
ConstraintDictionary constrainSize(const ViewRef& view, UIKit::CGSize size,
                                   NSLayoutRelation relatedBy = NSLayoutRelation::equal,
                                   UILayoutPriority priority = UILayoutPriority::required(),
                                   bool isActive = true);
ConstraintDictionary constrainSize(const ViewRef& view, UIKit::CGFloat width, UIKit::CGFloat height,
                                   NSLayoutRelation relatedBy = NSLayoutRelation::equal,
                                   UILayoutPriority priority = UILayoutPriority::required(),
                                   bool isActive = true);
// A square of that side.
ConstraintDictionary constrainSize(const ViewRef& view, UIKit::CGFloat side,
                                   NSLayoutRelation relatedBy = NSLayoutRelation::equal,
                                   UILayoutPriority priority = UILayoutPriority::required(),
                                   bool isActive = true);

} // namespace PlinthUI

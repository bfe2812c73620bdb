/*
 * Each anchor pairs a layout item with one attribute, and its constraint methods all pass through
 * relate(), which builds the NSLayoutConstraint. The axis and dimension classes add no data; they
 * exist so that the compiler rejects mixed pairs, such as an x-axis anchor with a y-axis one. The
 * methods only create a constraint, which stays inactive until it is activated.
 */
#pragma once
// Anchors build constraints between two items' edges, centres or sizes in a type-safe way:
// an x-axis anchor relates only to x-axis anchors, a dimension also to a constant or with a
// multiplier.

#include "UIKit/CGFloat.h"

#include <memory>

namespace UIKit {

class LayoutItem;
class NSLayoutConstraint;

enum class NSLayoutAttribute {
    notAnAttribute = 0,
    left,
    right,
    top,
    bottom,
    leading,
    trailing,
    width,
    height,
    centerX,
    centerY,
    lastBaseline,
    firstBaseline,
    leftMargin,
    rightMargin,
    topMargin,
    bottomMargin,
    leadingMargin,
    trailingMargin,
    centerXWithinMargins,
    centerYWithinMargins,
};

// The sign shows the direction: -1 for at most, 1 for at least, 0 for equal.
enum class NSLayoutRelation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

// Untyped part of an anchor. relate() is protected because it would accept any two attributes; the
// typed subclasses decide which pairs callers may form.
class NSLayoutAnchorBase {
public:
    NSLayoutAnchorBase(std::weak_ptr<LayoutItem> item, NSLayoutAttribute attribute)
        : item_(std::move(item)), attribute_(attribute) {}
    // Null once the item has been destroyed. Building a constraint from such an anchor as the
    // first one stops the program in the NSLayoutConstraint constructor.
    std::shared_ptr<LayoutItem> item() const { return item_.lock(); }
    NSLayoutAttribute attribute() const { return attribute_; }

protected:
    // `other` may be null, meaning that the constraint has no second item.
    std::shared_ptr<NSLayoutConstraint> relate(NSLayoutRelation relation, const NSLayoutAnchorBase* other,
                                               CGFloat multiplier, CGFloat constant) const;

private:
    // Weak, so keeping an anchor around does not keep its item alive.
    std::weak_ptr<LayoutItem> item_;
    NSLayoutAttribute attribute_;
};

// Shared by the x- and y-axis anchors; `Self` keeps the two axes apart.
template <class Self> class NSLayoutAnchor : public NSLayoutAnchorBase {
public:
    using NSLayoutAnchorBase::NSLayoutAnchorBase;
    // The multiplier is fixed at 1 here; only dimensions offer another one.
    std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const Self& other, CGFloat constant = 0) const {
        return relate(NSLayoutRelation::equal, &other, 1, constant);
    }
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualTo(const Self& other,
                                                                       CGFloat constant = 0) const {
        return relate(NSLayoutRelation::greaterThanOrEqual, &other, 1, constant);
    }
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualTo(const Self& other,
                                                                    CGFloat constant = 0) const {
        return relate(NSLayoutRelation::lessThanOrEqual, &other, 1, constant);
    }
};

class NSLayoutXAxisAnchor : public NSLayoutAnchor<NSLayoutXAxisAnchor> {
public:
    using NSLayoutAnchor::NSLayoutAnchor;
};

class NSLayoutYAxisAnchor : public NSLayoutAnchor<NSLayoutYAxisAnchor> {
public:
    using NSLayoutAnchor::NSLayoutAnchor;
};

// A width or height. The overloads declared here would hide the inherited ones of the same name,
// so the using lines bring those back. Argument count picks the overload: constraintEqualTo(other,
// 2) means other + 2, while constraintEqualTo(other, 2, 0) means 2 × other.
class NSLayoutDimension : public NSLayoutAnchor<NSLayoutDimension> {
public:
    using NSLayoutAnchor::NSLayoutAnchor;
    using NSLayoutAnchor::constraintEqualTo;
    using NSLayoutAnchor::constraintGreaterThanOrEqualTo;
    using NSLayoutAnchor::constraintLessThanOrEqualTo;
    // Multiplier and constant have no defaults, which keeps this overload from being ambiguous
    // with the two-argument one.
    std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutDimension& other, CGFloat multiplier,
                                                          CGFloat constant) const {
        return relate(NSLayoutRelation::equal, &other, multiplier, constant);
    }
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualTo(const NSLayoutDimension& other,
                                                                       CGFloat multiplier,
                                                                       CGFloat constant) const {
        return relate(NSLayoutRelation::greaterThanOrEqual, &other, multiplier, constant);
    }
    std::shared_ptr<NSLayoutConstraint>
    constraintLessThanOrEqualTo(const NSLayoutDimension& other, CGFloat multiplier, CGFloat constant) const {
        return relate(NSLayoutRelation::lessThanOrEqual, &other, multiplier, constant);
    }
    // Passes no second anchor, so the dimension is compared with the constant alone. The separate
    // name keeps a plain number apart from an anchor argument.
    std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const {
        return relate(NSLayoutRelation::equal, nullptr, 1, constant);
    }
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToConstant(CGFloat constant) const {
        return relate(NSLayoutRelation::greaterThanOrEqual, nullptr, 1, constant);
    }
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToConstant(CGFloat constant) const {
        return relate(NSLayoutRelation::lessThanOrEqual, nullptr, 1, constant);
    }
};

} // namespace UIKit

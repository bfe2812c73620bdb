#pragma once
// A rectangle (origin and size) in points, with the geometry helpers views and layout use.

#include "UIKit/CGPoint.h"
#include "UIKit/CGSize.h"

#include <string>

namespace UIKit {

struct UIEdgeInsets;

struct CGRect {
    CGPoint origin;
    CGSize size;

    constexpr CGRect() = default;
    constexpr CGRect(CGPoint o, CGSize s) : origin(o), size(s) {}
    constexpr CGRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
        : origin{x, y}, size{width, height} {}
    static constexpr CGRect zero() { return {}; }

    CGFloat minX() const;
    CGFloat midX() const;
    CGFloat maxX() const;
    CGFloat minY() const;
    CGFloat midY() const;
    CGFloat maxY() const;
    CGFloat width() const;
    CGFloat height() const;
    bool isEmpty() const;
    bool isNull() const;

    // Negative sizes flipped into positive ones, as CoreGraphics does before any computation.
    CGRect standardized() const;
    bool contains(CGPoint point) const;
    bool contains(const CGRect& rect) const;
    bool intersects(const CGRect& rect) const;
    // The overlap, or CGRect::null() when there is none.
    CGRect intersection(const CGRect& rect) const;
    CGRect unionWith(const CGRect& rect) const;
    CGRect insetBy(CGFloat dx, CGFloat dy) const;
    CGRect offsetBy(CGFloat dx, CGFloat dy) const;
    CGRect inset(const UIEdgeInsets& insets) const;
    static CGRect null();

    bool operator==(const CGRect&) const = default;
    // "{{x, y}, {w, h}}" with integral values printed without decimals: used by view-tree dumps.
    std::string description() const;
};

} // namespace UIKit

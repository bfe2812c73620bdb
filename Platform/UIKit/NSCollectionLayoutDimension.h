#pragma once
// One side of a compositional layout element: a fraction of its container's width or height,
// an absolute length, or an estimate that the shown view's own fitting size replaces.

#include "UIKit/CGFloat.h"

namespace UIKit {

class NSCollectionLayoutDimension {
public:
    enum class Kind { fractionalWidth, fractionalHeight, absolute, estimated };
    static NSCollectionLayoutDimension fractionalWidth(CGFloat fraction) {
        return {Kind::fractionalWidth, fraction};
    }
    static NSCollectionLayoutDimension fractionalHeight(CGFloat fraction) {
        return {Kind::fractionalHeight, fraction};
    }
    static NSCollectionLayoutDimension absolute(CGFloat points) { return {Kind::absolute, points}; }
    static NSCollectionLayoutDimension estimated(CGFloat points) { return {Kind::estimated, points}; }

    Kind kind() const { return kind_; }
    CGFloat dimension() const { return value_; }
    bool isFractionalWidth() const { return kind_ == Kind::fractionalWidth; }
    bool isFractionalHeight() const { return kind_ == Kind::fractionalHeight; }
    bool isAbsolute() const { return kind_ == Kind::absolute; }
    bool isEstimated() const { return kind_ == Kind::estimated; }
    // The length in a container of that size (estimates give their estimate).
    CGFloat resolve(CGFloat containerWidth, CGFloat containerHeight) const {
        switch (kind_) {
        case Kind::fractionalWidth:
            return value_ * containerWidth;
        case Kind::fractionalHeight:
            return value_ * containerHeight;
        default:
            return value_;
        }
    }
    bool operator==(const NSCollectionLayoutDimension&) const = default;

private:
    NSCollectionLayoutDimension(Kind kind, CGFloat value) : kind_(kind), value_(value) {}
    Kind kind_;
    CGFloat value_;
};

struct NSCollectionLayoutSize {
    NSCollectionLayoutSize(NSCollectionLayoutDimension width, NSCollectionLayoutDimension height)
        : widthDimension(width), heightDimension(height) {}
    NSCollectionLayoutDimension widthDimension;
    NSCollectionLayoutDimension heightDimension;
};

// The gap between a group's items: fixed, or flexible (at least that much, spare room shared).
struct NSCollectionLayoutSpacing {
    static NSCollectionLayoutSpacing fixed(CGFloat points) { return {points, false}; }
    static NSCollectionLayoutSpacing flexible(CGFloat points) { return {points, true}; }
    CGFloat spacing = 0;
    bool isFlexible = false;
};

} // namespace UIKit

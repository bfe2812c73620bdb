#pragma once
// A path object for shadow paths and simple fills: rectangles, rounded rectangles, ovals.

#include "UIKit/CGPath.h"

#include <memory>

namespace UIKit {

class UIBezierPath {
public:
    UIBezierPath() = default;
    explicit UIBezierPath(CGPath path) : path_(std::move(path)) {}
    static std::shared_ptr<UIBezierPath> make(const CGRect& rect);
    // Corners are quarter circles of `cornerRadius`, clamped to half the shorter side.
    static std::shared_ptr<UIBezierPath> make(const CGRect& roundedRect, CGFloat cornerRadius);
    static std::shared_ptr<UIBezierPath> makeOval(const CGRect& ovalIn);

    const CGPath& cgPath() const { return path_; }
    CGRect bounds() const { return path_.boundingBox(); }

private:
    CGPath path_;
};

} // namespace UIKit

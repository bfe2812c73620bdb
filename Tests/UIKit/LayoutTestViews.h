#pragma once
// Small views for layout tests: a view with a settable intrinsic size, and one whose height
// depends on its width like wrapping text.

#include "UIKit/UIView.h"

#include <cmath>

namespace UIKitTest {

class SizedView : public UIKit::UIView {
public:
    explicit SizedView(UIKit::CGSize size = {UIKit::UIView::noIntrinsicMetric,
                                             UIKit::UIView::noIntrinsicMetric})
        : size_(size) {}
    UIKit::CGSize intrinsicContentSize() const override { return size_; }
    void setSize(UIKit::CGSize size) {
        size_ = size;
        invalidateIntrinsicContentSize();
    }

private:
    UIKit::CGSize size_;
};

// Text of `length` points set in lines of 20 points height: wraps at whatever width it gets.
class WrappingView : public UIKit::UIView {
public:
    explicit WrappingView(double length) : length_(length) {}
    UIKit::CGSize intrinsicContentSize() const override { return {length_, 20}; }
    void setLength(double length) {
        length_ = length;
        invalidateIntrinsicContentSize();
    }
    bool intrinsicHeightDependsOnWidth() const override { return true; }
    UIKit::CGFloat intrinsicContentHeight(UIKit::CGFloat width) const override {
        return width <= 0 ? 20 : 20 * std::ceil(length_ / width);
    }

private:
    double length_;
};

template <class T = UIKit::UIView, class... Args> std::shared_ptr<T> autoLayoutView(Args&&... args) {
    auto v = UIKit::make<T>(std::forward<Args>(args)...);
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
    return v;
}

} // namespace UIKitTest

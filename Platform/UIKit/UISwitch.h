#pragma once
// An on/off toggle: a user's tap flips it and sends valueChanged; setting it in code does not.

#include "UIKit/UIControl.h"

namespace UIKit {

class UISwitch : public UIControl {
public:
    using UIControl::UIControl;
    void build() override;

    bool isOn() const { return on_; }
    void setOn(bool on) { setOn(on, false); }
    // The change is shown at once; `animated` only says the platform would slide the thumb.
    virtual void setOn(bool on, bool animated);
    std::shared_ptr<UIColor> onTintColor() const { return onTintColor_; }
    void setOnTintColor(std::shared_ptr<UIColor> color);
    std::shared_ptr<UIColor> thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(std::shared_ptr<UIColor> color);

    CGSize intrinsicContentSize() const override { return {51, 31}; }
    CGSize sizeThatFits(CGSize) const override { return {51, 31}; }
    void draw(cairo_t* context, const CGRect& rect) override;
    std::string accessibilityValue() const override { return on_ ? "1" : "0"; }

private:
    bool on_ = false;
    std::shared_ptr<UIColor> onTintColor_;
    std::shared_ptr<UIColor> thumbTintColor_;
};

} // namespace UIKit

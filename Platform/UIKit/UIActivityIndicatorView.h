/*
 * Keeps the spinner's style, colour and two flags, and reports a size that follows from the style
 * alone.
 */
#pragma once
// A spinner that shows work in progress; hidden while stopped unless told otherwise.

#include "UIKit/UIView.h"

namespace UIKit {

class UIActivityIndicatorView : public UIView {
public:
    enum class Style { medium, large };

    explicit UIActivityIndicatorView(Style style = Style::medium) : style_(style) {}
    void build() override;

    Style style() const { return style_; }
    void setStyle(Style style);
    std::shared_ptr<UIColor> color() const { return color_; }
    void setColor(std::shared_ptr<UIColor> color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    bool isAnimating() const { return animating_; }
    void startAnimating();
    void stopAnimating();

    CGSize intrinsicContentSize() const override;
    // The proposed size is ignored, so the spinner does not stretch to fit.
    CGSize sizeThatFits(CGSize) const override { return intrinsicContentSize(); }
    void draw(cairo_t* context, const CGRect& rect) override;

private:
    Style style_;
    // Null after construction; build() or setColor() must run before the view is drawn.
    std::shared_ptr<UIColor> color_;
    bool hidesWhenStopped_ = true;
    // Independent of hidden: with hidesWhenStopped_ off, a stopped spinner stays visible.
    bool animating_ = false;
};

} // namespace UIKit

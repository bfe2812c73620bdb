#pragma once
// A bar showing how far a task has come (0…1), in a progress tint over a track tint.

#include "UIKit/UIView.h"

namespace UIKit {

class UIProgressView : public UIView {
public:
    enum class Style { defaultStyle, bar };

    explicit UIProgressView(Style style = Style::defaultStyle) : style_(style) {}
    void build() override;

    Style progressViewStyle() const { return style_; }
    float progress() const { return progress_; }
    void setProgress(float progress) { setProgress(progress, false); }
    // Clamped to 0…1; shown at once.
    void setProgress(float progress, bool animated);
    std::shared_ptr<UIColor> progressTintColor() const { return progressTintColor_; }
    void setProgressTintColor(std::shared_ptr<UIColor> color);
    std::shared_ptr<UIColor> trackTintColor() const { return trackTintColor_; }
    void setTrackTintColor(std::shared_ptr<UIColor> color);

    CGSize intrinsicContentSize() const override;
    void draw(cairo_t* context, const CGRect& rect) override;
    void tintColorDidChange() override { setNeedsDisplay(); }
    std::string accessibilityValue() const override;

private:
    Style style_;
    float progress_ = 0;
    std::shared_ptr<UIColor> progressTintColor_;
    std::shared_ptr<UIColor> trackTintColor_;
};

} // namespace UIKit

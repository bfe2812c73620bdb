#pragma once
// Shows one image inside its bounds according to the content mode (scale to fill, aspect fit,
// aspect fill, centre or an edge); template images are drawn in the view's tint colour.

#include "UIKit/UIImage.h"
#include "UIKit/UIView.h"

namespace UIKit {

class UIImageView : public UIView {
public:
    using UIView::UIView;
    explicit UIImageView(std::shared_ptr<UIImage> image);
    void build() override;

    std::shared_ptr<UIImage> image() const { return image_; }
    virtual void setImage(std::shared_ptr<UIImage> image);
    bool adjustsImageSizeForAccessibilityContentSizeCategory() const { return adjustsImageSize_; }
    void setAdjustsImageSizeForAccessibilityContentSizeCategory(bool adjusts) { adjustsImageSize_ = adjusts; }

    // The image's size in points (no intrinsic size without an image).
    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize size) const override;
    void setContentMode(UIViewContentMode mode) override;
    void draw(cairo_t* context, const CGRect& rect) override;
    void tintColorDidChange() override { setNeedsDisplay(); }

    // Where an image of `imageSize` lands in `bounds` under `mode`.
    static CGRect imageRect(CGSize imageSize, const CGRect& bounds, UIViewContentMode mode);

private:
    std::shared_ptr<UIImage> image_;
    bool adjustsImageSize_ = false;
};

} // namespace UIKit

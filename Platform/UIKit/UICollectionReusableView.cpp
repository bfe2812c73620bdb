#include "UIKit/UICollectionReusableView.h"

#include "UIKit/UILayoutPriority.h"

namespace UIKit {

void UICollectionReusableView::build() {
    UIView::build();
    setLayoutEngineBoundary(true);
}

std::shared_ptr<UICollectionViewLayoutAttributes> UICollectionReusableView::preferredLayoutAttributesFitting(
    const UICollectionViewLayoutAttributes& layoutAttributes) {
    auto attributes = layoutAttributes.copy();
    if (!layoutAttributes.estimatedWidth && !layoutAttributes.estimatedHeight)
        return attributes;
    const CGSize target{layoutAttributes.estimatedWidth ? layoutFittingCompressedSize.width
                                                        : layoutAttributes.frame.width(),
                        layoutAttributes.estimatedHeight ? layoutFittingCompressedSize.height
                                                         : layoutAttributes.frame.height()};
    const CGSize fitted = systemLayoutSizeFitting(
        target,
        layoutAttributes.estimatedWidth ? UILayoutPriority::fittingSizeLevel() : UILayoutPriority::required(),
        layoutAttributes.estimatedHeight ? UILayoutPriority::fittingSizeLevel()
                                         : UILayoutPriority::required());
    attributes->frame.size = fitted;
    return attributes;
}

void UICollectionReusableView::apply(const UICollectionViewLayoutAttributes& layoutAttributes) {
    setFrame(layoutAttributes.frame);
    setHidden(layoutAttributes.isHidden);
    setAlpha(layoutAttributes.alpha);
}

} // namespace UIKit

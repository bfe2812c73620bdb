/*
 * Sizes, places and fills a view that a list recycles. The layout's attributes reach it by two
 * paths: apply writes them onto the view, and preferredLayoutAttributesFitting answers with a copy
 * whose size follows the content. That answer leans on the edge constraints from
 * installContentView, while a background view tracks the bounds through its autoresizing mask.
 */
#include "UIKit/UICollectionReusableView.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutPriority.h"

namespace UIKit {

void UICollectionReusableView::build() {
    UIView::build();
    setLayoutEngineBoundary(true);
}

std::shared_ptr<UICollectionViewLayoutAttributes> UICollectionReusableView::preferredLayoutAttributesFitting(
    const UICollectionViewLayoutAttributes& layoutAttributes) {
    // Works on a copy, so the caller's attributes keep their size; with neither axis estimated,
    // the copy goes back unmeasured.
    auto attributes = layoutAttributes.copy();
    if (!layoutAttributes.estimatedWidth && !layoutAttributes.estimatedHeight)
        return attributes;
    // The estimate is the target, pulled at fitting priority: content decides what it
    // constrains, and a dimension nothing constrains keeps the estimate.
    const CGSize target = layoutAttributes.frame.size;
    // With a fixed width of 320 and an estimated height of 44, the width is required and the
    // height yields, so tall content may answer 320 by 90.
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

std::shared_ptr<NSLayoutConstraint>
UICollectionReusableView::installContentView(std::shared_ptr<UIView>& slot) {
    slot = UIKit::make<UIView>(bounds());
    // Otherwise the mask would become constraints that compete with the four edge pins below.
    slot->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(slot);
    auto trailing = slot->trailingAnchor().constraintEqualTo(trailingAnchor());
    NSLayoutConstraint::activate({
        slot->topAnchor().constraintEqualTo(topAnchor()),
        slot->leadingAnchor().constraintEqualTo(leadingAnchor()),
        slot->bottomAnchor().constraintEqualTo(bottomAnchor()),
        trailing,
    });
    return trailing;
}

void UICollectionReusableView::installBackgroundView(std::shared_ptr<UIView>& slot,
                                                     std::shared_ptr<UIView> view, std::size_t position) {
    if (slot)
        slot->removeFromSuperview();
    slot = std::move(view);
    // A null view just empties the slot; the old view has left the hierarchy by now.
    if (!slot)
        return;
    slot->setFrame(bounds());
    slot->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    insertSubview(slot, position);
}

} // namespace UIKit

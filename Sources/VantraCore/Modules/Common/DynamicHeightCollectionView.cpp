#include "VantraCore/Modules/Common/DynamicHeightCollectionView.h"

#include "UIKit/UICollectionViewLayout.h"

namespace VantraCore {

void DynamicHeightCollectionView::layoutSubviews() {
    UICollectionView::layoutSubviews();
    // Equal sizes end the cycle; a new difference makes the enclosing pass ask again.
    const auto sizes = std::pair(bounds().size, intrinsicContentSize());
    if (sizes.first == sizes.second) {
        asked_.reset();
    } else if (asked_ != sizes) {
        asked_ = sizes;
        invalidateIntrinsicContentSize();
    }
}

UIKit::CGSize DynamicHeightCollectionView::intrinsicContentSize() const {
    const auto& layout = collectionViewLayout();
    return layout ? layout->collectionViewContentSize() : UIKit::CGSize{};
}

UIKit::CGFloat DynamicHeightCollectionView::intrinsicContentHeight(UIKit::CGFloat forWidth) const {
    // At its own width the layout already knows its content. Another width is measured by laying
    // the items out at it; doing that at the own width too would take the cells in and out of
    // the view at every solve, and each such change asks for another layout pass.
    if (forWidth == bounds().width())
        return intrinsicContentSize().height;
    return const_cast<DynamicHeightCollectionView*>(this)->contentSizeFitting(forWidth).height;
}

} // namespace VantraCore

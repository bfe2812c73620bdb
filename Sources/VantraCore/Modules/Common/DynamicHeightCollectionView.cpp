#include "VantraCore/Modules/Common/DynamicHeightCollectionView.h"

#include "UIKit/UICollectionViewLayout.h"

namespace VantraCore {

void DynamicHeightCollectionView::layoutSubviews() {
    UICollectionView::layoutSubviews();
    // Equal sizes end the cycle; any difference makes the enclosing pass ask again.
    if (bounds().size != intrinsicContentSize())
        invalidateIntrinsicContentSize();
}

UIKit::CGSize DynamicHeightCollectionView::intrinsicContentSize() const {
    const auto& layout = collectionViewLayout();
    return layout ? layout->collectionViewContentSize() : UIKit::CGSize{};
}

UIKit::CGFloat DynamicHeightCollectionView::intrinsicContentHeight(UIKit::CGFloat forWidth) const {
    // Measuring lays the items out at that width, the width the parent is about to give it.
    return const_cast<DynamicHeightCollectionView*>(this)->contentSizeFitting(forWidth).height;
}

} // namespace VantraCore

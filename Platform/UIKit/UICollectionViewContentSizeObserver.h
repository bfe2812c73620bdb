#pragma once
// Hears a collection view's content size change (old and new size); held weakly by the view.

#include "UIKit/CGSize.h"

namespace UIKit {

class UICollectionView;

class UICollectionViewContentSizeObserver {
public:
    virtual ~UICollectionViewContentSizeObserver() = default;
    virtual void collectionViewContentSizeDidChange(UICollectionView& collectionView, CGSize oldSize,
                                                    CGSize newSize) = 0;
};

} // namespace UIKit

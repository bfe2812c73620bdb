#pragma once
// Who hears that a location card was tapped: the strip and the tapped item's index path.

#include "Foundation/IndexPath.h"

namespace UIKit {
class UICollectionView;
}

namespace VantraCore {

class SmallCardCollectionViewDelegate {
public:
    virtual ~SmallCardCollectionViewDelegate() = default;
    virtual void didSelectItemAt(UIKit::UICollectionView& collectionView,
                                 const Foundation::IndexPath& indexPath) = 0;
};

} // namespace VantraCore

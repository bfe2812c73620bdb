#pragma once
// A horizontal strip of location cards, 16 points apart, each 270 points wide. It is its
// own data source and delegate, shows `cellDataSource` as it is and reports a tap to
// `viewDelegate` with the strip and the index path; the receiver looks the item up itself.

#include "VantraCore/Modules/Common/Views/Cards/CardCollectionView.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewDataSource.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewDelegate.h"

namespace VantraCore {

class SmallCardCollectionViewCell;

extern template class CardCollectionView<SmallCardCollectionViewDataSource, SmallCardCollectionViewDelegate,
                                         SmallCardCollectionViewCell>;

class SmallCardCollectionView
    : public CardCollectionView<SmallCardCollectionViewDataSource, SmallCardCollectionViewDelegate,
                                SmallCardCollectionViewCell> {
public:
    SmallCardCollectionView(UIKit::CGRect frame, std::shared_ptr<UIKit::UICollectionViewLayout> layout);
    // Runs initialSetUp() once the strip exists.
    void build() override;

    virtual void initialSetUp();
};

} // namespace VantraCore

#pragma once
// A horizontal strip of practitioner cards, 8 points apart, each as wide as its card. It is its
// own data source and delegate, shows `cellDataSource` as it is and reports a tap to
// `viewDelegate` with the strip and the index path; the receiver looks the item up itself.

#include "VantraCore/Modules/Common/Views/Cards/CardCollectionView.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionViewDelegate.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardDataSource.h"

namespace VantraCore {

class ProfileCardCollectionViewCell;

extern template class CardCollectionView<ProfileCardDataSource, ProfileCardCollectionViewDelegate,
                                         ProfileCardCollectionViewCell>;

class ProfileCardCollectionView
    : public CardCollectionView<ProfileCardDataSource, ProfileCardCollectionViewDelegate,
                                ProfileCardCollectionViewCell> {
public:
    ProfileCardCollectionView(UIKit::CGRect frame, std::shared_ptr<UIKit::UICollectionViewLayout> layout);
    // Runs initialSetUp() once the strip exists.
    void build() override;

    virtual void initialSetUp();
};

} // namespace VantraCore

#pragma once
// A horizontal strip of practitioner cards, 8 points apart, each as wide as its card. It is its
// own data source and delegate, shows `cellDataSource` as it is and reports a tap to
// `viewDelegate` with the strip and the index path; the receiver looks the item up itself.

#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionViewDelegate.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardDataSource.h"

#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewDataSource.h"
#include "UIKit/UICollectionViewDelegateFlowLayout.h"

#include <memory>
#include <vector>

namespace VantraCore {

class ProfileCardCollectionView : public UIKit::UICollectionView,
                                  public UIKit::UICollectionViewDataSource,
                                  public UIKit::UICollectionViewDelegateFlowLayout {
public:
    using Items = std::vector<std::shared_ptr<const ProfileCardDataSource>>;

    ProfileCardCollectionView(UIKit::CGRect frame, std::shared_ptr<UIKit::UICollectionViewLayout> layout);
    // Runs initialSetUp() once the strip exists.
    void build() override;

    const Items& cellDataSource() const { return cellDataSource_; }
    // Every assignment reloads the strip.
    void setCellDataSource(Items items);
    std::shared_ptr<ProfileCardCollectionViewDelegate> viewDelegate() const { return viewDelegate_.lock(); }
    void setViewDelegate(const std::shared_ptr<ProfileCardCollectionViewDelegate>& delegate) {
        viewDelegate_ = delegate;
    }

    virtual void initialSetUp();

    using UICollectionView::numberOfItemsInSection;
    using UICollectionView::numberOfSections;
    std::int64_t numberOfItemsInSection(UIKit::UICollectionView&, std::int64_t section) override;
    std::shared_ptr<UIKit::UICollectionViewCell>
    cellForItemAt(UIKit::UICollectionView&, const Foundation::IndexPath& indexPath) override;
    void didSelectItemAt(UIKit::UICollectionView&, const Foundation::IndexPath& indexPath) override;

private:
    Items cellDataSource_;
    std::weak_ptr<ProfileCardCollectionViewDelegate> viewDelegate_;
};

} // namespace VantraCore

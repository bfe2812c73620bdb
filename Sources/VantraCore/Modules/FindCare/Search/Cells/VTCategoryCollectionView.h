#pragma once
// A horizontal bar of capsule chips, one per result category. It asks its data source (held
// strongly) for the chips and tells its delegate (held weakly) which chip was tapped; which chip
// looks selected is the data source's to say at the next reload. It never reloads itself.

#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewDataSource.h"
#include "UIKit/UICollectionViewDelegate.h"

#include <memory>

namespace VantraCore {

class VTCategoryCollectionViewDataSource;
class VTCategoryCollectionViewDelegate;

class VTCategoryCollectionView : public UIKit::UICollectionView,
                                 public UIKit::UICollectionViewDataSource,
                                 public UIKit::UICollectionViewDelegate {
public:
    // The layout given is replaced by the bar's own.
    VTCategoryCollectionView(UIKit::CGRect frame, std::shared_ptr<UIKit::UICollectionViewLayout> layout);
    void build() override;

    const std::shared_ptr<VTCategoryCollectionViewDataSource>& viewDataSource() const {
        return viewDataSource_;
    }
    void setViewDataSource(std::shared_ptr<VTCategoryCollectionViewDataSource> dataSource) {
        viewDataSource_ = std::move(dataSource);
    }
    std::shared_ptr<VTCategoryCollectionViewDelegate> viewDelegate() const { return viewDelegate_.lock(); }
    void setViewDelegate(const std::shared_ptr<VTCategoryCollectionViewDelegate>& delegate) {
        viewDelegate_ = delegate;
    }

    using UICollectionView::numberOfItemsInSection;
    using UICollectionView::numberOfSections;
    std::int64_t numberOfItemsInSection(UIKit::UICollectionView&, std::int64_t section) override;
    std::shared_ptr<UIKit::UICollectionViewCell>
    cellForItemAt(UIKit::UICollectionView&, const Foundation::IndexPath& indexPath) override;
    void didSelectItemAt(UIKit::UICollectionView&, const Foundation::IndexPath& indexPath) override;

private:
    void setup();

    std::shared_ptr<VTCategoryCollectionViewDataSource> viewDataSource_;
    std::weak_ptr<VTCategoryCollectionViewDelegate> viewDelegate_;
};

} // namespace VantraCore

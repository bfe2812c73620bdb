#pragma once
// A horizontal bar of removable filter chips. It asks its data source (held strongly) for the
// chips, and when a chip's cancel button is tapped asks it to remove the filter at that chip's
// position. It never reloads itself and a tap on a chip outside its button does nothing.

#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewDataSource.h"
#include "UIKit/UICollectionViewDelegate.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionViewCellDelegate.h"

#include <memory>

namespace VantraCore {

class VTFilterCollectionViewDataSource;

class VTFilterCollectionView : public UIKit::UICollectionView,
                               public UIKit::UICollectionViewDataSource,
                               public UIKit::UICollectionViewDelegate,
                               public VTFilterCollectionViewCellDelegate {
public:
    // The layout given is replaced by the bar's own.
    VTFilterCollectionView(UIKit::CGRect frame, std::shared_ptr<UIKit::UICollectionViewLayout> layout);
    void build() override;

    const std::shared_ptr<VTFilterCollectionViewDataSource>& viewDataSource() const {
        return viewDataSource_;
    }
    void setViewDataSource(std::shared_ptr<VTFilterCollectionViewDataSource> dataSource) {
        viewDataSource_ = std::move(dataSource);
    }

    using UICollectionView::numberOfItemsInSection;
    using UICollectionView::numberOfSections;
    std::int64_t numberOfItemsInSection(UIKit::UICollectionView&, std::int64_t section) override;
    std::shared_ptr<UIKit::UICollectionViewCell>
    cellForItemAt(UIKit::UICollectionView&, const Foundation::IndexPath& indexPath) override;
    bool shouldSelectItemAt(UIKit::UICollectionView&, const Foundation::IndexPath&) override { return false; }
    void didSelectCancelButton(int tag) override;

private:
    void setup();

    std::shared_ptr<VTFilterCollectionViewDataSource> viewDataSource_;
};

} // namespace VantraCore

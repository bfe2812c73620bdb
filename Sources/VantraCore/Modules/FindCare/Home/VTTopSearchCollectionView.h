#pragma once
// The find-care home's content: a header (search field, area line, title) over a two-column
// grid of top-search tiles. Its data source (held strongly) gives the tiles; its delegate (held
// weakly) hears tile taps, after the tile's pressed animation, and the header's two actions.
// `searchField` is the field of the header last put on screen.

#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewDataSource.h"
#include "UIKit/UICollectionViewDelegateFlowLayout.h"
#include "VantraCore/Modules/FindCare/Home/Views/VTTopSearchCollectionReusableViewDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UICollectionViewFlowLayout;
}

namespace VantraCore {

class VTTopSearchCollectionReusableView;
class VTTopSearchCollectionViewDataSource;
class VTTopSearchCollectionViewDelegate;

class VTTopSearchCollectionView : public UIKit::UICollectionView,
                                  public UIKit::UICollectionViewDataSource,
                                  public UIKit::UICollectionViewDelegateFlowLayout,
                                  public VTTopSearchCollectionReusableViewDelegate {
public:
    // The layout given is replaced by the grid's own.
    VTTopSearchCollectionView(UIKit::CGRect frame, std::shared_ptr<UIKit::UICollectionViewLayout> layout);
    void build() override;

    // The area text the next header shows; nothing changes on screen until a header is made.
    void config(const std::string& data) { locationData_ = data; }

    const std::shared_ptr<UIKit::UITextField>& searchField() const { return searchField_; }
    std::shared_ptr<VTTopSearchCollectionViewDelegate> viewDelegate() const { return viewDelegate_.lock(); }
    void setViewDelegate(const std::shared_ptr<VTTopSearchCollectionViewDelegate>& delegate) {
        viewDelegate_ = delegate;
    }
    const std::shared_ptr<VTTopSearchCollectionViewDataSource>& viewDataSource() const {
        return viewDataSource_;
    }
    void setViewDataSource(std::shared_ptr<VTTopSearchCollectionViewDataSource> dataSource) {
        viewDataSource_ = std::move(dataSource);
    }

    using UICollectionView::numberOfItemsInSection;
    using UICollectionView::numberOfSections;
    std::int64_t numberOfItemsInSection(UIKit::UICollectionView&, std::int64_t section) override;
    std::shared_ptr<UIKit::UICollectionViewCell>
    cellForItemAt(UIKit::UICollectionView&, const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UICollectionReusableView>
    viewForSupplementaryElementOfKind(UIKit::UICollectionView&, const std::string& kind,
                                      const Foundation::IndexPath& indexPath) override;
    std::optional<UIKit::CGSize> sizeForItemAt(UIKit::UICollectionView&, UIKit::UICollectionViewLayout&,
                                               const Foundation::IndexPath&) override;
    std::optional<UIKit::CGSize> referenceSizeForHeaderInSection(UIKit::UICollectionView&,
                                                                 UIKit::UICollectionViewLayout&,
                                                                 std::int64_t section) override;
    void didSelectItemAt(UIKit::UICollectionView&, const Foundation::IndexPath& indexPath) override;

    void didSelectSearchTextField(UIKit::UITextField& textField) override;
    void didSelectLocation() override;

    static constexpr double tapDuration = 0.35, tapDelay = 0.05;

private:
    void setup();

    std::shared_ptr<UIKit::UICollectionViewFlowLayout> layout_;
    std::optional<std::string> locationData_;
    std::shared_ptr<UIKit::UITextField> searchField_;
    std::weak_ptr<VTTopSearchCollectionViewDelegate> viewDelegate_;
    std::shared_ptr<VTTopSearchCollectionViewDataSource> viewDataSource_;
    // Measures the header without touching the one on screen or `searchField`.
    std::shared_ptr<VTTopSearchCollectionReusableView> sizingHeader_;
    // A tapped tile's animation runs; other taps wait for it, so one speciality page opens.
    bool tapPending_ = false;
};

} // namespace VantraCore

#pragma once
// A tag cloud: tags as rounded chips with their titles in capitals, wrapping onto as many lines
// as the width needs. Taps on chips and the chips' content height go to the delegate, which
// sizes the view from that height.

#include "UIKit/UICollectionViewDataSource.h"
#include "UIKit/UICollectionViewDelegate.h"
#include "UIKit/UIView.h"

#include <memory>
#include <vector>

namespace UIKit {
class UICollectionView;
class UICollectionViewContentSizeObserver;
} // namespace UIKit

namespace VantraCore {

class TagsViewDataSource;
class TagsViewDelegate;

class TagsView : public UIKit::UIView,
                 public UIKit::UICollectionViewDataSource,
                 public UIKit::UICollectionViewDelegate {
public:
    explicit TagsView(UIKit::CGRect frame = {});
    ~TagsView() override;
    void build() override;

    const std::vector<std::shared_ptr<TagsViewDataSource>>& tagList() const { return tagList_; }
    // Reloads the chips, also for an equal list.
    void setTagList(std::vector<std::shared_ptr<TagsViewDataSource>> tags);
    std::shared_ptr<TagsViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TagsViewDelegate>& delegate) { delegate_ = delegate; }

    std::int64_t numberOfItemsInSection(UIKit::UICollectionView& collectionView,
                                        std::int64_t section) override;
    std::shared_ptr<UIKit::UICollectionViewCell>
    cellForItemAt(UIKit::UICollectionView& collectionView, const Foundation::IndexPath& indexPath) override;
    void didSelectItemAt(UIKit::UICollectionView& collectionView,
                         const Foundation::IndexPath& indexPath) override;

    static constexpr const char* cellIdentifier = "TagCollectionViewCell";

private:
    const std::shared_ptr<UIKit::UICollectionView>& collectionView();
    void buildUI();
    void registerCell();
    void setupContentSizeObserver();

    std::shared_ptr<UIKit::UICollectionView> collectionView_;
    std::vector<std::shared_ptr<TagsViewDataSource>> tagList_;
    std::shared_ptr<UIKit::UICollectionViewContentSizeObserver> collectionViewContentSizeObserver_;
    std::weak_ptr<TagsViewDelegate> delegate_;
};

} // namespace VantraCore

#pragma once
// The body the two card carousels share: a horizontal strip that is its own data source and
// delegate, shows `cellDataSource` as it is in cells of one type and reports a tap to
// `viewDelegate` (held weakly) with the strip and the index path; the receiver looks the item
// up itself. Each carousel names its types, sets its spacing and card size, and instantiates
// this template once in its own source file.

#include "VantraCore/Modules/Common/Views/Cards/CardStrip.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"
#include "VantraCore/Utilities/Extensions/UICollectionViewExtensions.h"

#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewDataSource.h"
#include "UIKit/UICollectionViewDelegateFlowLayout.h"

#include <memory>
#include <vector>

namespace VantraCore {

// DataSource: one card's data; Delegate: who hears of taps; Cell: the card cell, with
// configureCell(const DataSource&) and setIndex(std::int64_t).
template <class DataSource, class Delegate, class Cell>
class CardCollectionView : public UIKit::UICollectionView,
                           public UIKit::UICollectionViewDataSource,
                           public UIKit::UICollectionViewDelegateFlowLayout {
public:
    using Items = std::vector<std::shared_ptr<const DataSource>>;

    const Items& cellDataSource() const { return cellDataSource_; }
    // Every assignment reloads the strip.
    void setCellDataSource(Items items);
    std::shared_ptr<Delegate> viewDelegate() const { return viewDelegate_.lock(); }
    void setViewDelegate(const std::shared_ptr<Delegate>& delegate) { viewDelegate_ = delegate; }

    using UICollectionView::numberOfItemsInSection;
    using UICollectionView::numberOfSections;
    std::int64_t numberOfItemsInSection(UIKit::UICollectionView&, std::int64_t section) override;
    std::shared_ptr<UIKit::UICollectionViewCell>
    cellForItemAt(UIKit::UICollectionView&, const Foundation::IndexPath& indexPath) override;
    void didSelectItemAt(UIKit::UICollectionView&, const Foundation::IndexPath& indexPath) override;

protected:
    CardCollectionView(UIKit::CGRect frame, std::shared_ptr<UIKit::UICollectionViewLayout> layout);
    // The strip becomes its own data source and delegate, takes the carousels' look with this
    // spacing and item sizes (CardStrip::initialSetUp) and registers the card cell under its
    // type's name.
    void setUpStrip(UIKit::CGFloat lineSpacing, std::optional<UIKit::CGSize> itemSize,
                    UIKit::CGSize estimatedItemSize);

private:
    Items cellDataSource_;
    std::weak_ptr<Delegate> viewDelegate_;
};

template <class DataSource, class Delegate, class Cell>
CardCollectionView<DataSource, Delegate, Cell>::CardCollectionView(
    UIKit::CGRect frame, std::shared_ptr<UIKit::UICollectionViewLayout> layout)
    : UICollectionView(frame, std::move(layout)) {}

template <class DataSource, class Delegate, class Cell>
void CardCollectionView<DataSource, Delegate, Cell>::setUpStrip(UIKit::CGFloat lineSpacing,
                                                                std::optional<UIKit::CGSize> itemSize,
                                                                UIKit::CGSize estimatedItemSize) {
    auto self = std::dynamic_pointer_cast<CardCollectionView>(sharedFromThis());
    setDelegate(self);
    setDataSource(self);
    CardStrip::initialSetUp(*this, lineSpacing, itemSize, estimatedItemSize);
    VantraCore::registerCell<Cell>(*this);
}

template <class DataSource, class Delegate, class Cell>
void CardCollectionView<DataSource, Delegate, Cell>::setCellDataSource(Items items) {
    cellDataSource_ = std::move(items);
    reloadData();
}

template <class DataSource, class Delegate, class Cell>
std::int64_t CardCollectionView<DataSource, Delegate, Cell>::numberOfItemsInSection(UIKit::UICollectionView&,
                                                                                    std::int64_t) {
    return std::int64_t(cellDataSource_.size());
}

template <class DataSource, class Delegate, class Cell>
std::shared_ptr<UIKit::UICollectionViewCell>
CardCollectionView<DataSource, Delegate, Cell>::cellForItemAt(UIKit::UICollectionView&,
                                                              const Foundation::IndexPath& indexPath) {
    // The items change with the count (setCellDataSource reloads), so this never misses; an
    // item that is gone would show nothing all the same.
    const auto* item = elementAt(cellDataSource_, indexPath.row());
    if (!item || !*item)
        return emptyCell(*this, indexPath);
    auto cell = std::dynamic_pointer_cast<Cell>(dequeueReusableCell(reuseIndentifier<Cell>(), indexPath));
    if (!cell)
        return UIKit::make<UIKit::UICollectionViewCell>();
    // Configured first: the photo's VoiceOver label, set with the index, reads the new name.
    cell->configureCell(**item);
    cell->setIndex(indexPath.row());
    return cell;
}

template <class DataSource, class Delegate, class Cell>
void CardCollectionView<DataSource, Delegate, Cell>::didSelectItemAt(UIKit::UICollectionView&,
                                                                     const Foundation::IndexPath& indexPath) {
    if (auto delegate = viewDelegate())
        delegate->didSelectItemAt(*this, indexPath);
}

} // namespace VantraCore

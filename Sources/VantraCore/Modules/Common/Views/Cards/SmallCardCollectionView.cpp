#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionView.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/Views/Cards/CardStrip.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewCell.h"

#include "UIKit/UICollectionViewFlowLayout.h"

namespace VantraCore {

namespace {
constexpr const char* cellIdentifier = "SmallCardCollectionViewCell";
} // namespace

SmallCardCollectionView::SmallCardCollectionView(UIKit::CGRect frame,
                                                 std::shared_ptr<UIKit::UICollectionViewLayout> layout)
    : UICollectionView(frame, std::move(layout)) {}

void SmallCardCollectionView::build() {
    UICollectionView::build();
    initialSetUp();
}

void SmallCardCollectionView::initialSetUp() {
    auto self = std::dynamic_pointer_cast<SmallCardCollectionView>(sharedFromThis());
    setDelegate(self);
    setDataSource(self);
    // A one-point estimate: every card takes the size its constraints give it.
    CardStrip::initialSetUp(*this, Spacing::Horizontal::medium,
                            UIKit::UICollectionViewFlowLayout::automaticSize, UIKit::CGSize{1, 1});
    registerCell<SmallCardCollectionViewCell>(cellIdentifier);
}

void SmallCardCollectionView::setCellDataSource(Items items) {
    cellDataSource_ = std::move(items);
    reloadData();
}

std::int64_t SmallCardCollectionView::numberOfItemsInSection(UIKit::UICollectionView&, std::int64_t) {
    return std::int64_t(cellDataSource_.size());
}

std::shared_ptr<UIKit::UICollectionViewCell>
SmallCardCollectionView::cellForItemAt(UIKit::UICollectionView&, const Foundation::IndexPath& indexPath) {
    auto dequeued = dequeueReusableCell(cellIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<SmallCardCollectionViewCell>(dequeued);
    if (!cell)
        return UIKit::make<UIKit::UICollectionViewCell>();
    // Configured first: the photo's VoiceOver label, set with the index, reads the new name.
    cell->configureCell(*cellDataSource_.at(std::size_t(indexPath.row())));
    cell->setIndex(indexPath.row());
    return cell;
}

void SmallCardCollectionView::didSelectItemAt(UIKit::UICollectionView&,
                                              const Foundation::IndexPath& indexPath) {
    if (auto delegate = viewDelegate())
        delegate->didSelectItemAt(*this, indexPath);
}

} // namespace VantraCore

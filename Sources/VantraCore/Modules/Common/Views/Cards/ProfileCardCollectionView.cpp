#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionView.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/Views/Cards/CardStrip.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionViewCell.h"

#include "UIKit/UICollectionViewFlowLayout.h"

namespace VantraCore {

namespace {
constexpr const char* cellIdentifier = "ProfileCardCollectionViewCell";
} // namespace

ProfileCardCollectionView::ProfileCardCollectionView(UIKit::CGRect frame,
                                                     std::shared_ptr<UIKit::UICollectionViewLayout> layout)
    : UICollectionView(frame, std::move(layout)) {}

void ProfileCardCollectionView::build() {
    UICollectionView::build();
    initialSetUp();
}

void ProfileCardCollectionView::initialSetUp() {
    auto self = std::dynamic_pointer_cast<ProfileCardCollectionView>(sharedFromThis());
    setDelegate(self);
    setDataSource(self);
    CardStrip::initialSetUp(*this, Spacing::Horizontal::small, std::nullopt,
                            UIKit::UICollectionViewFlowLayout::automaticSize);
    registerCell<ProfileCardCollectionViewCell>(cellIdentifier);
}

void ProfileCardCollectionView::setCellDataSource(Items items) {
    cellDataSource_ = std::move(items);
    reloadData();
}

std::int64_t ProfileCardCollectionView::numberOfItemsInSection(UIKit::UICollectionView&, std::int64_t) {
    return std::int64_t(cellDataSource_.size());
}

std::shared_ptr<UIKit::UICollectionViewCell>
ProfileCardCollectionView::cellForItemAt(UIKit::UICollectionView&, const Foundation::IndexPath& indexPath) {
    auto dequeued = dequeueReusableCell(cellIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<ProfileCardCollectionViewCell>(dequeued);
    if (!cell)
        return UIKit::make<UIKit::UICollectionViewCell>();
    // Configured first: the photo's VoiceOver label, set with the index, reads the new name.
    cell->configureCell(*cellDataSource_.at(std::size_t(indexPath.row())));
    cell->setIndex(indexPath.row());
    return cell;
}

void ProfileCardCollectionView::didSelectItemAt(UIKit::UICollectionView&,
                                                const Foundation::IndexPath& indexPath) {
    if (auto delegate = viewDelegate())
        delegate->didSelectItemAt(*this, indexPath);
}

} // namespace VantraCore

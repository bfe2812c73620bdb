#pragma once
// The dashboard's clinics row: a carousel of location cards, 212 points high whatever it holds,
// that reports a tapped card to its delegate (held weakly; no delegate, no report).

#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionView.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewDelegate.h"
#include "VantraCore/Modules/Home/TableViewCells/CardCarouselTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/VTClinicListTableCellDelegate.h"

namespace VantraCore {

class VTClinicListTableCell final
    : public CardCarouselTableCell<SmallCardCollectionView, SmallCardCollectionViewDelegate> {
public:
    static constexpr UIKit::CGFloat collectionViewHeight = 212;

    // Tables make it through registration; directly: UIKit::make<VTClinicListTableCell>(style, identifier).
    explicit VTClinicListTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {})
        : CardCarouselTableCell(style, std::move(reuseIdentifier), collectionViewHeight) {}

    std::shared_ptr<VTClinicListTableCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTClinicListTableCellDelegate>& delegate) { delegate_ = delegate; }

    void didSelectItemAt(UIKit::UICollectionView& collectionView,
                         const Foundation::IndexPath& indexPath) override;

private:
    std::weak_ptr<VTClinicListTableCellDelegate> delegate_;
};

} // namespace VantraCore

#pragma once
// The dashboard's doctors row: a carousel of practitioner cards, 222 points high whatever it holds,
// that reports a tapped card to its delegate (held weakly; no delegate, no report).

#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionView.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionViewDelegate.h"
#include "VantraCore/Modules/Home/TableViewCells/CardCarouselTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/VTDoctorListTableCellDelegate.h"

namespace VantraCore {

class VTDoctorListTableCell final
    : public CardCarouselTableCell<ProfileCardCollectionView, ProfileCardCollectionViewDelegate> {
public:
    static constexpr UIKit::CGFloat collectionViewHeight = 222;

    // Tables make it through registration; directly: UIKit::make<VTDoctorListTableCell>(style, identifier).
    explicit VTDoctorListTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {})
        : CardCarouselTableCell(style, std::move(reuseIdentifier), collectionViewHeight) {}

    std::shared_ptr<VTDoctorListTableCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTDoctorListTableCellDelegate>& delegate) { delegate_ = delegate; }

    void didSelectItemAt(UIKit::UICollectionView& collectionView,
                         const Foundation::IndexPath& indexPath) override;

private:
    std::weak_ptr<VTDoctorListTableCellDelegate> delegate_;
};

} // namespace VantraCore

/*
 * Configures the horizontal strip of profile cards on top of the shared CardCollectionView
 * template. build() runs the base's set-up and then initialSetUp(), which hands the spacing and
 * sizing to setUpStrip().
 */
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionView.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionViewCell.h"

#include "UIKit/UICollectionViewFlowLayout.h"

namespace VantraCore {

// The header's extern declaration stops other translation units from instantiating this template,
// so this definition has to stay.
template class CardCollectionView<ProfileCardDataSource, ProfileCardCollectionViewDelegate,
                                  ProfileCardCollectionViewCell>;

ProfileCardCollectionView::ProfileCardCollectionView(UIKit::CGRect frame,
                                                     std::shared_ptr<UIKit::UICollectionViewLayout> layout)
    : CardCollectionView(frame, std::move(layout)) {}

void ProfileCardCollectionView::build() {
    CardCollectionView::build();
    initialSetUp();
}

void ProfileCardCollectionView::initialSetUp() {
    // No item size is given, only an automatic estimate, which makes a flow layout size each cell
    // from its constraints.
    setUpStrip(Spacing::Horizontal::small, std::nullopt, UIKit::UICollectionViewFlowLayout::automaticSize);
}

} // namespace VantraCore

/*
 * Configures the horizontal strip of small cards on top of the shared CardCollectionView template.
 * build() runs the base's set-up and then initialSetUp(), which is virtual, so a subclass can
 * replace the spacing and sizing.
 */
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionView.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewCell.h"

#include "UIKit/UICollectionViewFlowLayout.h"

namespace VantraCore {

// Pairs with the extern declaration in the header: other translation units link to this
// instantiation instead of making their own.
template class CardCollectionView<SmallCardCollectionViewDataSource, SmallCardCollectionViewDelegate,
                                  SmallCardCollectionViewCell>;

SmallCardCollectionView::SmallCardCollectionView(UIKit::CGRect frame,
                                                 std::shared_ptr<UIKit::UICollectionViewLayout> layout)
    : CardCollectionView(frame, std::move(layout)) {}

void SmallCardCollectionView::build() {
    CardCollectionView::build();
    initialSetUp();
}

void SmallCardCollectionView::initialSetUp() {
    // A one-point estimate: every card takes the size its constraints give it.
    setUpStrip(Spacing::Horizontal::medium, UIKit::UICollectionViewFlowLayout::automaticSize,
               UIKit::CGSize{1, 1});
}

} // namespace VantraCore

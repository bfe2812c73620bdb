/*
 * Wires a cell's content and background views into it and keeps the selected background hidden
 * unless the cell is selected, whichever of the two is set first.
 */
#include "UIKit/UICollectionViewCell.h"

namespace UIKit {

void UICollectionViewCell::build() {
    UICollectionReusableView::build();
    contentTrailing_ = installContentView(contentView_);
}

void UICollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    if (selectedBackgroundView_)
        selectedBackgroundView_->setHidden(!selected);
}

void UICollectionViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    installBackgroundView(backgroundView_, std::move(view), 0);
}

void UICollectionViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view) {
    installBackgroundView(selectedBackgroundView_, std::move(view), backgroundView_ ? 1 : 0);
    // A view installed while the cell is already selected has to show at once.
    if (selectedBackgroundView_)
        selectedBackgroundView_->setHidden(!selected_);
}

void UICollectionViewCell::prepareForReuse() {
    UICollectionReusableView::prepareForReuse();
    // Goes through the virtual setter, so an override sees the reset too.
    setHighlighted(false);
}

} // namespace UIKit

#include "UIKit/UICollectionViewCell.h"

#include "UIKit/NSLayoutConstraint.h"

namespace UIKit {

void UICollectionViewCell::build() {
    UICollectionReusableView::build();
    contentView_ = UIKit::make<UIView>(bounds());
    // Pinned by constraints, so a self-sizing cell grows with what its content view holds; the
    // frame is right from the start for code that reads it before the first layout.
    contentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(contentView_);
    NSLayoutConstraint::activate({
        contentView_->topAnchor().constraintEqualTo(topAnchor()),
        contentView_->leadingAnchor().constraintEqualTo(leadingAnchor()),
        contentView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        contentView_->trailingAnchor().constraintEqualTo(trailingAnchor()),
    });
}

void UICollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    if (selectedBackgroundView_)
        selectedBackgroundView_->setHidden(!selected);
}

void UICollectionViewCell::installBehind(const std::shared_ptr<UIView>& view, std::size_t position) {
    view->setFrame(bounds());
    view->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    insertSubview(view, position);
}

void UICollectionViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_)
        installBehind(backgroundView_, 0);
}

void UICollectionViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view) {
    if (selectedBackgroundView_)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    if (selectedBackgroundView_) {
        installBehind(selectedBackgroundView_, backgroundView_ ? 1 : 0);
        selectedBackgroundView_->setHidden(!selected_);
    }
}

void UICollectionViewCell::prepareForReuse() {
    UICollectionReusableView::prepareForReuse();
    setHighlighted(false);
}

} // namespace UIKit

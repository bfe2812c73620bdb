#include "UIKit/UITableViewHeaderFooterView.h"

#include "UIKit/NSLayoutConstraint.h"

namespace UIKit {

UITableViewHeaderFooterView::UITableViewHeaderFooterView(std::string reuseIdentifier)
    : UICollectionReusableView(CGRect{0, 0, 320, 28}) {
    setReuseIdentifier(std::move(reuseIdentifier));
}

void UITableViewHeaderFooterView::build() {
    UICollectionReusableView::build();
    contentView_ = UIKit::make<UIView>(bounds());
    contentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(contentView_);
    NSLayoutConstraint::activate({
        contentView_->topAnchor().constraintEqualTo(topAnchor()),
        contentView_->leadingAnchor().constraintEqualTo(leadingAnchor()),
        contentView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        contentView_->trailingAnchor().constraintEqualTo(trailingAnchor()),
    });
}

void UITableViewHeaderFooterView::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (!backgroundView_)
        return;
    backgroundView_->setFrame(bounds());
    backgroundView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                         UIViewAutoresizing::flexibleHeight);
    insertSubview(backgroundView_, 0);
}

void UITableViewHeaderFooterView::setListGroupedCellBackground() {
    auto background = UIKit::make<UIView>();
    background->setBackgroundColor(UIColor::systemBackground());
    setBackgroundView(background);
}

} // namespace UIKit

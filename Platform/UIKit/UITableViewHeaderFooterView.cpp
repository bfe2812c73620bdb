/*
 * Sets up a reusable section header or footer with a content view and an optional background,
 * starting at 320 × 28.
 */
#include "UIKit/UITableViewHeaderFooterView.h"

namespace UIKit {

UITableViewHeaderFooterView::UITableViewHeaderFooterView(std::string reuseIdentifier)
    : UICollectionReusableView(CGRect{0, 0, 320, 28}) {
    setReuseIdentifier(std::move(reuseIdentifier));
}

void UITableViewHeaderFooterView::build() {
    UICollectionReusableView::build();
    // The returned constraint is not kept, as nothing here narrows the content view later.
    installContentView(contentView_);
}

void UITableViewHeaderFooterView::setBackgroundView(std::shared_ptr<UIView> view) {
    installBackgroundView(backgroundView_, std::move(view), 0);
}

void UITableViewHeaderFooterView::setListGroupedCellBackground() {
    auto background = UIKit::make<UIView>();
    background->setBackgroundColor(UIColor::systemBackground());
    setBackgroundView(background);
}

} // namespace UIKit

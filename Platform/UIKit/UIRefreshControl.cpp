/*
 * Shows a spinner just above a scroll view's content and holds the content down while refreshing.
 * The released drag and the app both start through beginRefreshing(), and the added top inset
 * stays until endRefreshing() removes it.
 */
#include "UIKit/UIRefreshControl.h"

#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIScrollView.h"

namespace UIKit {

void UIRefreshControl::build() {
    UIControl::build();
    spinner_ = UIKit::make<UIActivityIndicatorView>(UIActivityIndicatorView::Style::medium);
    spinner_->setHidesWhenStopped(true);
    addSubview(spinner_);
}

void UIRefreshControl::tintColorDidChange() {
    spinner_->setColor(tintColor());
}

void UIRefreshControl::layoutInScrollView() {
    if (!scrollView_)
        return;
    // The negative y places the control above the content's origin, out of sight until the content
    // is pulled down.
    setFrame({0, -height, scrollView_->bounds().width(), height});
    spinner_->setFrame({(bounds().width() - 20) / 2, (height - 20) / 2, 20, 20});
}

void UIRefreshControl::beginRefreshing() {
    // A second start would add the inset twice, while ending removes it only once.
    if (refreshing_)
        return;
    refreshing_ = true;
    layoutInScrollView();
    spinner_->startAnimating();
    if (scrollView_) {
        auto inset = scrollView_->contentInset();
        inset.top += height;
        scrollView_->setContentInset(inset);
    }
}

void UIRefreshControl::endRefreshing() {
    if (!refreshing_)
        return;
    refreshing_ = false;
    spinner_->stopAnimating();
    if (scrollView_) {
        auto inset = scrollView_->contentInset();
        // Subtracts the same height instead of restoring a saved inset, so changes the app made
        // meanwhile survive.
        inset.top -= height;
        scrollView_->setContentInset(inset);
        scrollView_->setContentOffset(scrollView_->minimumContentOffset(), true);
    }
}

void UIRefreshControl::dragEnded(CGFloat overscroll) {
    // A pull of exactly 50 points already triggers.
    if (refreshing_ || !isEnabled() || overscroll < triggerDistance)
        return;
    beginRefreshing();
    sendActions(Event::valueChanged);
}

} // namespace UIKit

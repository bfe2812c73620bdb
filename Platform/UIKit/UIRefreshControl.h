#pragma once
// Pull to refresh: a scroll view given one shows a spinner above its content; pulling the
// content down past `triggerDistance` and letting go starts refreshing and sends valueChanged.
// While refreshing the content stays pulled down by the spinner's height; endRefreshing() lets
// it go back. Main thread only.

#include "UIKit/UIControl.h"

namespace UIKit {

class UIActivityIndicatorView;
class UIScrollView;

class UIRefreshControl : public UIControl {
public:
    static constexpr CGFloat height = 60;
    // How far past the top the content must be pulled.
    static constexpr CGFloat triggerDistance = 50;

    using UIControl::UIControl;
    void build() override;

    bool isRefreshing() const { return refreshing_; }
    // Shows the spinner; sends nothing (as the platform does when the app starts it).
    void beginRefreshing();
    void endRefreshing();

    void tintColorDidChange() override;

private:
    friend class UIScrollView;
    // The scroll view's drag ended at `overscroll` points above its top.
    void dragEnded(CGFloat overscroll);
    void attach(UIScrollView* scrollView) { scrollView_ = scrollView; }
    void layoutInScrollView();

    std::shared_ptr<UIActivityIndicatorView> spinner_;
    UIScrollView* scrollView_ = nullptr;
    bool refreshing_ = false;
};

} // namespace UIKit

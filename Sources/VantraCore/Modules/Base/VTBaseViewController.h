#pragma once
// The base of the feature view controllers: the navigation bar shows the app's own back item
// (the dark "back" image) in place of the system one, and a tap on it calls backButtonAction(),
// which screens override to pop themselves or tell their coordinator.

#include "UIKit/UIViewController.h"

namespace UIKit {
class UIBarButtonItem;
}

namespace VantraCore {

class VTBaseViewController : public UIKit::UIViewController {
public:
    using UIViewController::UIViewController;

    // Built on first use; the same item for the controller's life.
    const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem();
    virtual void setBarButtonItem(std::shared_ptr<UIKit::UIBarButtonItem> item) {
        barButtonItem_ = std::move(item);
    }

    void viewDidLoad() override;
    // Does nothing here.
    virtual void backButtonAction(UIKit::UIBarButtonItem& /*sender*/) {}

private:
    std::shared_ptr<UIKit::UIBarButtonItem> barButtonItem_;
};

} // namespace VantraCore

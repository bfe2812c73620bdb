/*
 * Gives each feature screen one lazily built back item, places it on the left of the navigation
 * bar when the view loads, and routes its taps to the virtual backButtonAction().
 */
#include "VantraCore/Modules/Base/VTBaseViewController.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/VantraColor.h"

namespace VantraCore {

const std::shared_ptr<UIKit::UIBarButtonItem>& VTBaseViewController::barButtonItem() {
    if (!barButtonItem_) {
        auto image = originalImage(CommonAppImages::back)->withTintColor(VantraColor::dark());
        auto item = UIKit::UIBarButtonItem::make(image, UIKit::UIBarButtonItem::Style::plain);
        // Both captures are weak because the controller owns the item and the item owns this
        // action; a strong one would form a cycle and leak.
        std::weak_ptr<VTBaseViewController> weakSelf =
            std::static_pointer_cast<VTBaseViewController>(shared_from_this());
        std::weak_ptr<UIKit::UIBarButtonItem> weakItem = item;
        item->setAction([weakSelf, weakItem] {
            auto self = weakSelf.lock();
            auto sender = weakItem.lock();
            if (self && sender)
                self->backButtonAction(*sender);
        });
        barButtonItem_ = std::move(item);
    }
    return barButtonItem_;
}

void VTBaseViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // An item set before the view loads is the one shown; setting one afterwards changes only the
    // stored item, not the bar.
    navigationItem()->setLeftBarButtonItem(barButtonItem());
}

} // namespace VantraCore

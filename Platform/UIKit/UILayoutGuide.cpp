/*
 * Works out a layout guide's rectangle and its name in descriptions. Safe area and margin guides
 * compute their frame from the owning view on each request, while a custom guide returns the frame
 * last passed to setLayoutFrame(), which tells the owner when it changes.
 */
#include "UIKit/UILayoutGuide.h"

#include "UIKit/UIView.h"

#include <cstdio>

namespace UIKit {

CGRect UILayoutGuide::layoutFrame() const {
    // The reference to the view is weak, so a guide without a living owner falls back to its
    // stored frame.
    auto view = owningView();
    if (!view)
        return layoutFrame_;
    switch (kind_) {
    case Kind::safeArea:
        return view->bounds().inset(view->safeAreaInsets());
    case Kind::layoutMargins:
        return view->bounds().inset(view->effectiveLayoutMargins());
    case Kind::custom:
        return layoutFrame_;
    }
    return layoutFrame_;
}

std::string UILayoutGuide::layoutItemDescription() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    std::string name = kind_ == Kind::safeArea
                           ? "UILayoutGuide:" + std::string(address) + " 'UIViewSafeAreaLayoutGuide'"
                       : kind_ == Kind::layoutMargins
                           ? "UILayoutGuide:" + std::string(address) + " 'UIViewLayoutMarginsGuide'"
                           : "UILayoutGuide:" + std::string(address);
    // The other kinds already carry a fixed name, so their identifier is left out.
    if (!identifier_.empty() && kind_ == Kind::custom)
        name += " '" + identifier_ + "'";
    if (auto v = owningView())
        name += " (in " + v->layoutItemDescription() + ")";
    return name;
}

void UILayoutGuide::setLayoutFrame(const CGRect& frame) {
    // An equal frame stops here, so the owner is not told of changes that are none.
    if (frame == layoutFrame_)
        return;
    layoutFrame_ = frame;
    if (auto owner = owningView())
        owner->layoutGuideFrameDidChange(*this);
}

} // namespace UIKit

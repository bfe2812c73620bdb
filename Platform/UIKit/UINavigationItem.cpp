/*
 * Stores what a navigation bar should show for one controller and tells the listening bar about
 * each change. A setter saves its value first and notifies afterwards, so the handler already
 * reads the new state. Nothing compares old with new, so setting an equal value notifies again.
 * The single-item setters go through the list setters, which keeps one notification per call.
 */
#include "UIKit/UINavigationItem.h"

namespace UIKit {

void UINavigationItem::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    notify();
}
void UINavigationItem::setTitleView(std::shared_ptr<UIView> view) {
    titleView_ = std::move(view);
    notify();
}
// The single item is the front of the list, so after setting several items this returns the first,
// and null when there are none.
std::shared_ptr<UIBarButtonItem> UINavigationItem::leftBarButtonItem() const {
    return leftItems_.empty() ? nullptr : leftItems_.front();
}
void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    // A null item becomes an empty list, not a list holding a null pointer, so readers of the list
    // get no null entry from here.
    setLeftBarButtonItems(item ? std::vector{std::move(item)} : std::vector<std::shared_ptr<UIBarButtonItem>>{});
}
void UINavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items) {
    leftItems_ = std::move(items);
    notify();
}
std::shared_ptr<UIBarButtonItem> UINavigationItem::rightBarButtonItem() const {
    return rightItems_.empty() ? nullptr : rightItems_.front();
}
void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    // As on the left, null clears the whole side, and a single item replaces however many were
    // there.
    setRightBarButtonItems(item ? std::vector{std::move(item)} : std::vector<std::shared_ptr<UIBarButtonItem>>{});
}
void UINavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items) {
    rightItems_ = std::move(items);
    notify();
}
void UINavigationItem::setBackButtonTitle(std::optional<std::string> title) {
    backButtonTitle_ = std::move(title);
    notify();
}
void UINavigationItem::setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    backBarButtonItem_ = std::move(item);
    notify();
}
void UINavigationItem::setHidesBackButton(bool hides) {
    hidesBackButton_ = hides;
    notify();
}
void UINavigationItem::setLargeTitleDisplayMode(LargeTitleDisplayMode mode) {
    largeTitleDisplayMode_ = mode;
    notify();
}
void UINavigationItem::setStandardAppearance(std::optional<UINavigationBarAppearance> appearance) {
    standardAppearance_ = std::move(appearance);
    notify();
}
void UINavigationItem::setScrollEdgeAppearance(std::optional<UINavigationBarAppearance> appearance) {
    scrollEdgeAppearance_ = std::move(appearance);
    notify();
}

} // namespace UIKit

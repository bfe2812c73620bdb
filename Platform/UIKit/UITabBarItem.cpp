/*
 * Creates tab bar items and stores changes to them. Each setter here saves its value first and
 * then calls notify, because the bar's handler reads the item back through its getters. The
 * factories fill the fields directly, as a new item has no listener yet.
 */
#include "UIKit/UITabBarItem.h"

namespace UIKit {

std::shared_ptr<UITabBarItem> UITabBarItem::make(std::optional<std::string> title, std::shared_ptr<UIImage> image,
                                                 std::shared_ptr<UIImage> selectedImage) {
    auto item = std::make_shared<UITabBarItem>();
    item->title_ = std::move(title);
    item->image_ = std::move(image);
    item->selectedImage_ = std::move(selectedImage);
    return item;
}

std::shared_ptr<UITabBarItem> UITabBarItem::make(std::optional<std::string> title, std::shared_ptr<UIImage> image,
                                                 int tag) {
    // The nullptr picks the overload with a selected image, since it cannot convert to int; the
    // call therefore does not recurse.
    auto item = make(std::move(title), std::move(image), nullptr);
    item->tag_ = tag;
    return item;
}

void UITabBarItem::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    notify();
}
void UITabBarItem::setImage(std::shared_ptr<UIImage> image) {
    image_ = std::move(image);
    notify();
}
void UITabBarItem::setSelectedImage(std::shared_ptr<UIImage> image) {
    selectedImage_ = std::move(image);
    notify();
}
void UITabBarItem::setBadgeValue(std::optional<std::string> value) {
    badgeValue_ = std::move(value);
    notify();
}
// Notifies even if the value is the same, as the other setters do.
void UITabBarItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    notify();
}
void UITabBarItem::setAccessibilityIdentifier(std::string identifier) {
    accessibilityIdentifier_ = std::move(identifier);
    notify();
}
void UITabBarItem::setAccessibilityLabel(std::optional<std::string> label) {
    accessibilityLabel_ = std::move(label);
    notify();
}

} // namespace UIKit

/*
 * Turns a bar item's stored title, image, style and accessibility values into a live button and
 * routes its taps to the action. Setters only record values until view() makes the button; after
 * that each one calls updateButton(), which copies the values over again. A tap comes back through
 * performAction(), which gives invoke_ a responder to start from. An item with a custom view never
 * makes a button, so its setters just store.
 */
#include "UIKit/UIBarButtonItem.h"

#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIWindow.h"

namespace UIKit {

// One instance serves every item and is read in updateButton(), so a change here reaches an
// existing button only when one of its item's setters next runs.
UIBarButtonItem::Appearance& UIBarButtonItem::appearance() {
    static Appearance proxy;
    return proxy;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::make(std::optional<std::string> title, Style style) {
    auto item = std::make_shared<UIBarButtonItem>();
    item->title_ = std::move(title);
    item->style_ = style;
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::make(std::shared_ptr<UIImage> image, Style style) {
    auto item = std::make_shared<UIBarButtonItem>();
    item->image_ = std::move(image);
    item->style_ = style;
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::make(SystemItem systemItem) {
    // Indexed by the SystemItem value, so the order must match the enum: add is 4 and gives "+".
    static const char* const titles[] = {"Done", "Cancel", "Edit", "Save", "+", "Close"};
    return make(std::string(titles[static_cast<int>(systemItem)]),
                systemItem == SystemItem::done || systemItem == SystemItem::save ? Style::done
                                                                                 : Style::plain);
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::make(std::shared_ptr<UIView> customView) {
    auto item = std::make_shared<UIBarButtonItem>();
    item->customView_ = std::move(customView);
    return item;
}

void UIBarButtonItem::setAction(std::function<void()> action) {
    // Returns true even for an empty closure, so performAction() takes the action as handled and
    // doesn't try again.
    invoke_ = [action = std::move(action)](UIResponder*) {
        if (action)
            action();
        return true;
    };
}

void UIBarButtonItem::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    updateButton();
}
void UIBarButtonItem::setImage(std::shared_ptr<UIImage> image) {
    image_ = std::move(image);
    updateButton();
}
void UIBarButtonItem::setStyle(Style style) {
    style_ = style;
    updateButton();
}
void UIBarButtonItem::setTintColor(std::shared_ptr<UIColor> color) {
    tintColor_ = std::move(color);
    updateButton();
}
void UIBarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    updateButton();
}
void UIBarButtonItem::setTitleTextAttributes(NSAttributedString::Attributes attributes) {
    titleTextAttributes_ = std::move(attributes);
    updateButton();
}
void UIBarButtonItem::setAccessibilityIdentifier(std::string identifier) {
    accessibilityIdentifier_ = std::move(identifier);
    updateButton();
}
void UIBarButtonItem::setAccessibilityLabel(std::optional<std::string> label) {
    accessibilityLabel_ = std::move(label);
    updateButton();
}
void UIBarButtonItem::setAccessibilityHint(std::optional<std::string> hint) {
    accessibilityHint_ = std::move(hint);
    updateButton();
}

std::shared_ptr<UIView> UIBarButtonItem::view() {
    if (customView_)
        return customView_;
    if (!button_) {
        button_ = UIButton::make(UIButton::ButtonType::system);
        // Held weakly because the item owns the button and the button keeps this closure; a strong
        // pointer would be a cycle. The item must itself be owned by a shared_ptr, or weak stays
        // empty and taps do nothing.
        std::weak_ptr<UIBarButtonItem> weak = weak_from_this();
        button_->addAction(
            [weak] {
                if (auto item = weak.lock())
                    item->performAction();
            },
            UIControl::Event::touchUpInside);
        updateButton();
    }
    return button_;
}

void UIBarButtonItem::performAction() {
    if (!invoke_ || !enabled_)
        return;
    UIResponder* start = nullptr;
    std::shared_ptr<UIResponder> first;
    // In no window there is no first responder to ask, and the search starts at the button itself.
    if (button_ && button_->window())
        first = button_->window()->firstResponder();
    start = first ? first.get() : (button_ ? static_cast<UIResponder*>(button_.get()) : nullptr);
    // Without a first responder, start was already the button, so a failed search isn't repeated.
    if (!invoke_(start) && first && button_)
        invoke_(button_.get()); // nobody above the first responder handles it: try from the bar
}

void UIBarButtonItem::updateButton() {
    if (!button_)
        return;
    const auto& proxy = appearance();
    auto tint = tintColor_ ? tintColor_ : proxy.tintColor;
    button_->setTintColor(tint);
    // An item's own attributes replace the shared ones as a whole; the two sets aren't merged.
    const auto& attributes = titleTextAttributes_ ? *titleTextAttributes_ : proxy.normalTitleTextAttributes;
    auto font =
        style_ == Style::done ? UIFont::systemFont(17, UIFont::Weight::semibold) : UIFont::systemFont(17);
    if (title_ && !attributes.empty()) {
        auto merged = attributes;
        // try_emplace keeps a font given in the attributes and adds the style's font only when
        // there is none.
        merged.try_emplace(NSAttributedString::Key::font, font);
        button_->setAttributedTitle(NSAttributedString::make(*title_, merged), UIControl::State::normal);
    } else {
        // An attributed title left from an earlier update would win over the plain one.
        button_->setAttributedTitle(nullptr, UIControl::State::normal);
        button_->setTitle(title_, UIControl::State::normal);
        button_->titleLabel()->setFont(font);
    }
    button_->setImage(image_, UIControl::State::normal);
    button_->setEnabled(enabled_);
    button_->setAccessibilityIdentifier(accessibilityIdentifier_);
    if (accessibilityLabel_)
        button_->setAccessibilityLabel(accessibilityLabel_);
    button_->setAccessibilityHint(accessibilityHint_.value_or(""));
    button_->sizeToFit();
}

} // namespace UIKit

#pragma once
// A button in a navigation bar: a title, an image or a custom view, with a target-action. A nil
// target sends the action up the responder chain from the first responder (else from the
// button), to the first responder of the action's class. Targets are held weakly.

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIResponder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {

class UIButton;
class UIColor;
class UIImage;
class UIView;

class UIBarButtonItem : public std::enable_shared_from_this<UIBarButtonItem> {
public:
    enum class Style { plain, done };
    enum class SystemItem { done, cancel, edit, save, add, close };

    // Values applied to items that have none of their own.
    struct Appearance {
        std::shared_ptr<UIColor> tintColor;
        NSAttributedString::Attributes normalTitleTextAttributes;
        void setTitleTextAttributes(NSAttributedString::Attributes attributes) {
            normalTitleTextAttributes = std::move(attributes);
        }
    };
    static Appearance& appearance();

    UIBarButtonItem() = default;
    static std::shared_ptr<UIBarButtonItem> make(std::optional<std::string> title,
                                                 Style style = Style::plain);
    static std::shared_ptr<UIBarButtonItem> make(std::shared_ptr<UIImage> image, Style style = Style::plain);
    static std::shared_ptr<UIBarButtonItem> make(SystemItem item);
    static std::shared_ptr<UIBarButtonItem> make(std::shared_ptr<UIView> customView);

    template <class T>
    static std::shared_ptr<UIBarButtonItem> make(std::optional<std::string> title, Style style,
                                                 const std::shared_ptr<T>& target, void (T::*action)()) {
        auto item = make(std::move(title), style);
        item->setTarget(target, action);
        return item;
    }
    template <class T>
    static std::shared_ptr<UIBarButtonItem> make(std::shared_ptr<UIImage> image, Style style,
                                                 const std::shared_ptr<T>& target, void (T::*action)()) {
        auto item = make(std::move(image), style);
        item->setTarget(target, action);
        return item;
    }
    // target nullptr: the responder chain decides who handles the action.
    template <class T> void setTarget(const std::shared_ptr<T>& target, void (T::*action)()) {
        if (target) {
            std::weak_ptr<T> weak = target;
            invoke_ = [weak, action](UIResponder*) {
                if (auto t = weak.lock())
                    ((*t).*action)();
                return true;
            };
        } else {
            invoke_ = [action](UIResponder* start) {
                for (auto r = start ? start->shared_from_this() : nullptr; r; r = r->next())
                    if (auto* t = dynamic_cast<T*>(r.get())) {
                        (t->*action)();
                        return true;
                    }
                return false;
            };
        }
    }
    // A closure action (capture owners weakly).
    void setAction(std::function<void()> action);

    std::optional<std::string> title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    std::shared_ptr<UIImage> image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image);
    Style style() const { return style_; }
    void setStyle(Style style);
    std::shared_ptr<UIColor> tintColor() const { return tintColor_; }
    void setTintColor(std::shared_ptr<UIColor> color);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    std::shared_ptr<UIView> customView() const { return customView_; }
    void setTitleTextAttributes(NSAttributedString::Attributes attributes);
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier);
    std::optional<std::string> accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::optional<std::string> label);
    std::optional<std::string> accessibilityHint() const { return accessibilityHint_; }
    void setAccessibilityHint(std::optional<std::string> hint);

    // What the bar shows for the item: the custom view, or a button made on first use.
    std::shared_ptr<UIView> view();
    // Runs the action as a tap would (the bar's button calls it).
    void performAction();

private:
    void updateButton();

    std::optional<std::string> title_;
    std::shared_ptr<UIImage> image_;
    Style style_ = Style::plain;
    std::shared_ptr<UIColor> tintColor_;
    bool enabled_ = true;
    std::shared_ptr<UIView> customView_;
    std::shared_ptr<UIButton> button_;
    std::optional<NSAttributedString::Attributes> titleTextAttributes_;
    std::string accessibilityIdentifier_;
    std::optional<std::string> accessibilityLabel_;
    std::optional<std::string> accessibilityHint_;
    std::function<bool(UIResponder* start)> invoke_;
};

} // namespace UIKit

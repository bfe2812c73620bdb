#pragma once
// Makes room for the on-screen keyboard in a scroll view: while the keyboard shows, the bottom
// content and indicator insets cover the part of the keyboard above the safe area; when it hides,
// the bottom insets return to what they were before it appeared (the other edges are never
// touched). The observers live as long as this object and are registered at most once.
//
//     auto keyboard = std::make_unique<KeyboardAvoidance>(scrollView);
//     keyboard->setUpFormFunctionality();

#include "Foundation/Clock.h"
#include "Foundation/Notification.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/CGFloat.h"
#include "UIKit/UIViewAnimationOptions.h"

#include <memory>
#include <optional>

namespace UIKit {
class UIScrollView;
}

namespace PlinthUI {

class KeyboardAvoidance {
public:
    explicit KeyboardAvoidance(std::weak_ptr<UIKit::UIScrollView> scrollView);
    virtual ~KeyboardAvoidance() = default;
    KeyboardAvoidance(const KeyboardAvoidance&) = delete;
    KeyboardAvoidance& operator=(const KeyboardAvoidance&) = delete;

    // registerKeyboardNotifications(), then the interactive keyboard dismiss mode.
    void setUpFormFunctionality();
    // Will-show and will-change-frame to the show handler, will-hide to the hide handler, from any
    // sender, delivered synchronously. A second call changes nothing.
    void registerKeyboardNotifications();
    bool isRegistered() const { return showToken_.isValid(); }

    // Subclasses may replace how the scroll view makes room; the insets change at once.
    virtual void keyboardWillShow(UIKit::CGFloat height, Foundation::TimeInterval duration,
                                  UIKit::UIViewAnimationOptions options);
    virtual void keyboardWillHide(Foundation::TimeInterval duration, UIKit::UIViewAnimationOptions options);

    // The end frame's height; 0 without one.
    static UIKit::CGFloat keyboardHeight(const Foundation::Notification& notification);
    // 0.25 s without one.
    static Foundation::TimeInterval keyboardAnimationDuration(const Foundation::Notification& notification);
    // The curve shifted into the options' curve bits; none without one.
    static UIKit::UIViewAnimationOptions
    keyboardAnimationOptions(const Foundation::Notification& notification);

protected:
    std::shared_ptr<UIKit::UIScrollView> scrollView() const { return scrollView_.lock(); }

private:
    void _keyboardWillShow(const Foundation::Notification& notification);
    void _keyboardWillHide(const Foundation::Notification& notification);

    std::weak_ptr<UIKit::UIScrollView> scrollView_;
    // What the bottom insets were before the keyboard appeared; empty while it is hidden.
    std::optional<UIKit::CGFloat> contentBottomBeforeKeyboard_;
    std::optional<UIKit::CGFloat> indicatorBottomBeforeKeyboard_;
    // Destroyed first, so no delivery reaches a half-destroyed object.
    Foundation::NotificationToken showToken_, changeFrameToken_, hideToken_;
};

} // namespace PlinthUI

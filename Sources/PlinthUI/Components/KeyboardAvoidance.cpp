/*
 * Keeps a scroll view's bottom insets in step with the keyboard. Notifications reach the private
 * handlers, which read the height, duration and curve from the user info and pass them to the
 * virtual show and hide methods. The first show saves the bottom insets, later frame changes only
 * replace the keyboard's part, and hide restores and clears the saved values. The scroll view is
 * held weakly, so once it is gone the default show and hide methods do nothing.
 */
#include "PlinthUI/Components/KeyboardAvoidance.h"

#include "UIKit/CGRect.h"
#include "UIKit/UIResponder.h"
#include "UIKit/UIScrollView.h"

#include <algorithm>
#include <cstdint>

using namespace UIKit;
using Foundation::Notification;

namespace PlinthUI {

namespace {

// The keyboard posts its curve as an int; accept any number type a sender may box.
std::optional<std::uint64_t> unsignedNumber(const Notification& notification, const std::string& key) {
    if (const auto* v = notification.userInfoValue<int>(key))
        return static_cast<std::uint64_t>(*v);
    if (const auto* v = notification.userInfoValue<unsigned>(key))
        return *v;
    if (const auto* v = notification.userInfoValue<long>(key))
        return static_cast<std::uint64_t>(*v);
    if (const auto* v = notification.userInfoValue<unsigned long>(key))
        return *v;
    if (const auto* v = notification.userInfoValue<double>(key))
        return static_cast<std::uint64_t>(*v);
    return std::nullopt;
}

} // namespace

KeyboardAvoidance::KeyboardAvoidance(std::weak_ptr<UIScrollView> scrollView)
    : scrollView_(std::move(scrollView)) {}

void KeyboardAvoidance::setUpFormFunctionality() {
    registerKeyboardNotifications();
    if (auto view = scrollView())
        view->setKeyboardDismissMode(UIScrollView::KeyboardDismissMode::interactive);
}

void KeyboardAvoidance::registerKeyboardNotifications() {
    // The show token stands for all three, since they are set together. Registering again would
    // make observers anew for nothing.
    if (isRegistered())
        return;
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // The lambdas hold a raw `this`, so the observers must end before this object does; the token
    // members tie the two lifetimes together.
    const auto show = [this](const Notification& n) { _keyboardWillShow(n); };
    showToken_ = center.addObserver(UIResponder::keyboardWillShowNotification, nullptr, std::nullopt, show);
    changeFrameToken_ =
        center.addObserver(UIResponder::keyboardWillChangeFrameNotification, nullptr, std::nullopt, show);
    hideToken_ = center.addObserver(UIResponder::keyboardWillHideNotification, nullptr, std::nullopt,
                                    [this](const Notification& n) { _keyboardWillHide(n); });
}

void KeyboardAvoidance::_keyboardWillShow(const Notification& notification) {
    // Without this check, a notification with no user info would be read as height 0 and would
    // remove the room made for the keyboard.
    if (notification.userInfo.empty())
        return;
    keyboardWillShow(keyboardHeight(notification), keyboardAnimationDuration(notification),
                     keyboardAnimationOptions(notification));
}

void KeyboardAvoidance::_keyboardWillHide(const Notification& notification) {
    if (notification.userInfo.empty())
        return;
    keyboardWillHide(keyboardAnimationDuration(notification), keyboardAnimationOptions(notification));
}

void KeyboardAvoidance::keyboardWillShow(CGFloat height, Foundation::TimeInterval, UIViewAnimationOptions) {
    auto view = scrollView();
    if (!view)
        return;
    auto content = view->contentInset();
    auto indicators = view->verticalScrollIndicatorInsets();
    // A frame change while the keyboard shows replaces the keyboard's inset, not the saved one.
    if (!contentBottomBeforeKeyboard_) {
        contentBottomBeforeKeyboard_ = content.bottom;
        indicatorBottomBeforeKeyboard_ = indicators.bottom;
    }
    // The strip below the safe area is not counted twice: a keyboard 336 high over a bottom safe
    // area of 34 gives 302. One only 20 high would give -14, which becomes 0.
    const auto bottom = std::max(height - view->safeAreaInsets().bottom, 0.0);
    content.bottom = bottom;
    indicators.bottom = bottom;
    view->setContentInset(content);
    view->setScrollIndicatorInsets(indicators);
}

void KeyboardAvoidance::keyboardWillHide(Foundation::TimeInterval, UIViewAnimationOptions) {
    auto view = scrollView();
    // A hide without an earlier show, or a second hide, leaves the insets alone, as there is
    // nothing saved to restore.
    if (!view || !contentBottomBeforeKeyboard_)
        return;
    auto content = view->contentInset();
    auto indicators = view->verticalScrollIndicatorInsets();
    // Only the bottoms go back; the other edges keep their current values. A bottom inset set by
    // other code while the keyboard shows is overwritten here.
    content.bottom = *contentBottomBeforeKeyboard_;
    indicators.bottom = indicatorBottomBeforeKeyboard_.value_or(0);
    // Clearing both lets the next show save the insets afresh; otherwise it would keep the old
    // values and a later hide would restore those.
    contentBottomBeforeKeyboard_.reset();
    indicatorBottomBeforeKeyboard_.reset();
    view->setContentInset(content);
    view->setScrollIndicatorInsets(indicators);
}

CGFloat KeyboardAvoidance::keyboardHeight(const Notification& notification) {
    const auto* frame = notification.userInfoValue<CGRect>(UIResponder::keyboardFrameEndUserInfoKey);
    // With no end frame the height is 0, which the default show method turns into a bottom inset
    // of 0.
    return frame ? frame->size.height : 0;
}

Foundation::TimeInterval KeyboardAvoidance::keyboardAnimationDuration(const Notification& notification) {
    const auto* duration =
        notification.userInfoValue<double>(UIResponder::keyboardAnimationDurationUserInfoKey);
    return duration ? *duration : 0.25;
}

UIViewAnimationOptions KeyboardAvoidance::keyboardAnimationOptions(const Notification& notification) {
    const auto curve = unsignedNumber(notification, UIResponder::keyboardAnimationCurveUserInfoKey);
    // UIKit keeps the animation curve in the option bits from bit 16 up, so curve 1 (ease in)
    // becomes 65536.
    return curve ? static_cast<UIViewAnimationOptions>(static_cast<unsigned>(*curve << 16))
                 : UIViewAnimationOptions::none;
}

} // namespace PlinthUI

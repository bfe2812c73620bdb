#pragma once
// The base of everything that takes part in event handling: touches travel up the responder
// chain (view → superview → … → window) until someone handles them, and one responder per
// window can be first responder (the focused text field). Motion events (shake) travel up the
// same chain. The keyboard's notifications are named here, as the platform names them.

#include "Foundation/Notification.h"

#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UITouch;
class UIEvent;
using UITouchSet = std::vector<std::shared_ptr<UITouch>>;

enum class UIEventSubtype { none, motionShake };

class UIResponder : public std::enable_shared_from_this<UIResponder> {
public:
    virtual ~UIResponder() = default;

    // The next responder up the chain (a view's superview, or its owning controller later).
    virtual std::shared_ptr<UIResponder> next() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    virtual bool isFirstResponder() const;

    // The defaults forward to next(), as the platform does.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);
    virtual void motionBegan(UIEventSubtype motion, UIEvent* event);
    virtual void motionEnded(UIEventSubtype motion, UIEvent* event);

    // Posted by the simulated keyboard. userInfo: frames (CGRect, screen coordinates) under the
    // frame keys, the duration (double) and the curve (int, 7) under the animation keys.
    static inline const Foundation::Notification::Name keyboardWillShowNotification{"UIKeyboardWillShowNotification"};
    static inline const Foundation::Notification::Name keyboardDidShowNotification{"UIKeyboardDidShowNotification"};
    static inline const Foundation::Notification::Name keyboardWillHideNotification{"UIKeyboardWillHideNotification"};
    static inline const Foundation::Notification::Name keyboardDidHideNotification{"UIKeyboardDidHideNotification"};
    static inline const Foundation::Notification::Name keyboardWillChangeFrameNotification{
        "UIKeyboardWillChangeFrameNotification"};
    static inline const std::string keyboardFrameBeginUserInfoKey{"UIKeyboardFrameBeginUserInfoKey"};
    static inline const std::string keyboardFrameEndUserInfoKey{"UIKeyboardFrameEndUserInfoKey"};
    static inline const std::string keyboardAnimationDurationUserInfoKey{"UIKeyboardAnimationDurationUserInfoKey"};
    static inline const std::string keyboardAnimationCurveUserInfoKey{"UIKeyboardAnimationCurveUserInfoKey"};

protected:
    UIResponder() = default;
    // Where first-responder status is recorded; views store it on their window.
    virtual bool storeFirstResponder(const std::shared_ptr<UIResponder>& /*responder*/) { return false; }
};

} // namespace UIKit

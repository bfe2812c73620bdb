#pragma once
// The simulated on-screen keyboard: a fixed-height panel (plus the first responder's input
// accessory view) that rises when a text input becomes first responder and falls when none is
// left, posting the keyboard notifications with the end frame (screen coordinates), duration and
// curve. Key presses go to the key window's first responder. With a hardware keyboard (the desktop
// window) no panel is shown and the notifications report a zero-height frame at the bottom of the
// screen (plus the input accessory view, when the input has one), as on a phone with a keyboard
// attached.

#include "UIKit/CGRect.h"
#include "UIKit/UIKeyInput.h"

#include <memory>
#include <string>

namespace UIKit {

class UIView;
class UIWindow;

class UIKeyboard {
public:
    static constexpr CGFloat height = 336;
    static constexpr double animationDuration = 0.25;
    static constexpr int animationCurve = 7;

    static UIKeyboard& shared();

    bool isVisible() const { return visible_; }
    bool hasHardwareKeyboard() const { return hardware_; }
    void setHardwareKeyboard(bool hardware) { hardware_ = hardware; }
    // In screen coordinates; empty while hidden.
    CGRect frame() const;

    // Called by text inputs as they become and stop being first responder.
    void inputDidBecomeFirstResponder(UIView& input, std::shared_ptr<UIView> accessory);
    void inputDidResignFirstResponder();

    // Typing into the key window's first responder; false when it takes no text.
    bool type(const std::string& text);
    bool deleteBackward();
    bool pressReturn();
    bool pressKey(UIKeyboardKey key, bool extending = false);
    // Tab and Shift+Tab: focus moves to the next (previous) text input of the key window that can
    // take it, in reading order (top to bottom, then left to right), wrapping around.
    bool focusNextInput(bool backward = false);

    // Tests: no keyboard, nothing pending.
    void reset();

private:
    void show(const std::shared_ptr<UIWindow>& window, std::shared_ptr<UIView> accessory);
    void hide();
    void post(bool showing, const CGRect& begin, const CGRect& end);

    CGFloat panelHeight() const { return hardware_ ? 0 : height; }

    bool hardware_ = false;
    bool visible_ = false;
    bool hidePending_ = false;
    CGFloat shownHeight_ = 0;
    std::shared_ptr<UIView> panel_;
    std::shared_ptr<UIView> accessory_;
};

} // namespace UIKit

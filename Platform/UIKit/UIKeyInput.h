#pragma once
// A responder that takes typed text: the keyboard (the simulated one, the desktop host's key
// presses, the test driver) sends characters, deletions and the return key ("\n") here.

#include <memory>
#include <string>

namespace UIKit {

class UIView;

// Keys of a hardware keyboard that edit rather than type. Up and down go to the start and the end
// of the text, as in a one-line field.
enum class UIKeyboardKey {
    leftArrow,
    rightArrow,
    upArrow,
    downArrow,
    home,
    end,
    selectAll,
    copy,
    cut,
    paste,
    deleteForward
};

class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;
    virtual bool hasText() const = 0;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    // A hardware keyboard's editing key, with Shift extending the selection; false when unused.
    virtual bool pressKey(UIKeyboardKey, bool /*extending*/) { return false; }
    // Shown above the keyboard while this input is first responder.
    virtual std::shared_ptr<UIView> inputAccessoryView() const { return nullptr; }
};

} // namespace UIKit

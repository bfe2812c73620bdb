#pragma once
// A responder that takes typed text: the keyboard (the simulated one, the desktop host's key
// presses, the test driver) sends characters, deletions and the return key ("\n") here.

#include <memory>
#include <string>

namespace UIKit {

class UIView;

class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;
    virtual bool hasText() const = 0;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    // Shown above the keyboard while this input is first responder.
    virtual std::shared_ptr<UIView> inputAccessoryView() const { return nullptr; }
};

} // namespace UIKit

#pragma once
// Decides and hears a text field's editing: begin and end, each proposed change (a UTF-16 range
// of the current text and its replacement), clearing and the return key.

#include "Foundation/NSRange.h"

#include <string>

namespace UIKit {

class UITextField;

class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField& /*textField*/) { return true; }
    virtual void textFieldDidBeginEditing(UITextField& /*textField*/) {}
    virtual bool textFieldShouldEndEditing(UITextField& /*textField*/) { return true; }
    virtual void textFieldDidEndEditing(UITextField& /*textField*/) {}
    // textField(_:shouldChangeCharactersIn:replacementString:)
    virtual bool shouldChangeCharactersIn(UITextField& /*textField*/, Foundation::NSRange /*range*/,
                                          const std::string& /*replacementString*/) {
        return true;
    }
    virtual void textFieldDidChangeSelection(UITextField& /*textField*/) {}
    virtual bool textFieldShouldClear(UITextField& /*textField*/) { return true; }
    virtual bool textFieldShouldReturn(UITextField& /*textField*/) { return true; }
};

} // namespace UIKit

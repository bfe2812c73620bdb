#pragma once
// The owner of a TextFieldView: hears text changes, the start of editing and the Return key.

#include <string>

namespace VantraCore {

class TextFieldView;

class TextFieldViewDelegate {
public:
    virtual ~TextFieldViewDelegate() = default;
    // textFieldView(_:didChangeText:): the field's text, empty when it has none.
    virtual void didChangeText(TextFieldView& view, const std::string& text) = 0;
    virtual void textFieldViewDidBeginEditing(TextFieldView& view) = 0;
    virtual void textFieldViewDidReturn(TextFieldView& view) = 0;
};

} // namespace VantraCore

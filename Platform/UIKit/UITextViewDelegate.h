#pragma once
// Decides and hears a text view's editing; proposed changes come as a UTF-16 range of the current
// text and the replacement (false drops the whole change), textViewDidChange follows user edits.

#include "UIKit/UIScrollViewDelegate.h"

#include "Foundation/NSRange.h"

#include <string>

namespace UIKit {

class UITextView;

class UITextViewDelegate : public UIScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(UITextView& /*textView*/) { return true; }
    virtual void textViewDidBeginEditing(UITextView& /*textView*/) {}
    virtual bool textViewShouldEndEditing(UITextView& /*textView*/) { return true; }
    virtual void textViewDidEndEditing(UITextView& /*textView*/) {}
    // textView(_:shouldChangeTextIn:replacementText:)
    virtual bool shouldChangeTextIn(UITextView& /*textView*/, Foundation::NSRange /*range*/,
                                    const std::string& /*replacementText*/) {
        return true;
    }
    virtual void textViewDidChange(UITextView& /*textView*/) {}
    virtual void textViewDidChangeSelection(UITextView& /*textView*/) {}
};

} // namespace UIKit

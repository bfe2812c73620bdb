#pragma once
// The editing arithmetic text fields and text views share: UTF-16 lengths, what one backspace
// deletes (the whole user-perceived character before the caret, an emoji included) and
// replacing a UTF-16 range of UTF-8 text.

#include "Foundation/NSRange.h"
#include "UIKit/UIKeyInput.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace UIKit::TextEditing {

Foundation::NSInteger utf16Length(const std::string& text);
// The range a backspace removes: the selection, else the character before the caret; nullopt at
// the start.
std::optional<Foundation::NSRange> deletionRange(std::string_view text, Foundation::NSRange selection);
// nullopt when the range does not fit the text or splits a surrogate pair.
std::optional<std::string> replacing(const std::string& text, Foundation::NSRange range,
                                     const std::string& with);
// The range moved and shortened to lie inside the text.
Foundation::NSRange clamped(const std::string& text, Foundation::NSRange range);
// The text before a UTF-16 offset (clamped).
std::string prefix(const std::string& text, Foundation::NSInteger utf16Offset);
// The same without a copy (the edited text may be a password).
std::string_view prefixView(std::string_view text, Foundation::NSInteger utf16Offset);
// The UTF-16 offsets of the character boundaries before and after an offset (whole user-perceived
// characters, like a backspace); the offset itself at either end.
Foundation::NSInteger previousCharacterOffset(std::string_view text, Foundation::NSInteger offset);
Foundation::NSInteger nextCharacterOffset(std::string_view text, Foundation::NSInteger offset);

// What an editing key does to a text and its selection. `anchor` is the end of the selection that
// stays put while Shift extends it; the input keeps it between keys. Copy and cut put the
// selection on the general pasteboard unless the text is secure; paste takes the pasteboard's text.
struct KeyEdit {
    Foundation::NSRange selection{0, 0};         // when nothing is replaced
    std::optional<Foundation::NSRange> replaced; // the range to replace with `insertion`
    std::string insertion;
};
std::optional<KeyEdit> keyEdit(std::string_view text, Foundation::NSRange selection,
                               Foundation::NSInteger& anchor, UIKeyboardKey key, bool extending, bool secure);
// Carries a key's edit out on an input: `select` moves the selection; otherwise the replaced range
// becomes the selection and `insert` puts the insertion (empty: deletes it) there, as typing does.
bool performKey(std::string_view text, Foundation::NSRange& selection, Foundation::NSInteger& anchor,
                UIKeyboardKey key, bool extending, bool secure,
                const std::function<void(Foundation::NSRange)>& select,
                const std::function<void(const std::string&)>& insert);

// Overwrites the string's whole buffer, spare capacity included, and empties it: what a field
// held is not left in memory that is reused or freed.
void wipe(std::string& text);

} // namespace UIKit::TextEditing

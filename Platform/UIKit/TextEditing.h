#pragma once
// The editing arithmetic text fields and text views share: UTF-16 lengths, what one backspace
// deletes (the whole user-perceived character before the caret, an emoji included) and
// replacing a UTF-16 range of UTF-8 text.

#include "Foundation/NSRange.h"

#include <optional>
#include <string>

namespace UIKit::TextEditing {

Foundation::NSInteger utf16Length(const std::string& text);
// The range a backspace removes: the selection, else the character before the caret; nullopt at
// the start.
std::optional<Foundation::NSRange> deletionRange(const std::string& text, Foundation::NSRange selection);
// nullopt when the range does not fit the text or splits a surrogate pair.
std::optional<std::string> replacing(const std::string& text, Foundation::NSRange range, const std::string& with);
// The text before a UTF-16 offset (clamped).
std::string prefix(const std::string& text, Foundation::NSInteger utf16Offset);

} // namespace UIKit::TextEditing

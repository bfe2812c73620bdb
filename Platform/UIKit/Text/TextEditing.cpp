/*
 * Computes edits to UTF-8 text whose positions are given in UTF-16 units, as NSRange has them.
 * Offsets become byte positions through prefixView, and caret steps cover whole characters as
 * String::count sees them. keyEdit turns a key into either a new selection or a replacement, and
 * performKey carries that out through the field's callbacks. The caller owns the selection and the
 * anchor, the end that stays put while the selection is extended, and must keep the anchor between
 * keys.
 */
#include "UIKit/Text/TextEditing.h"

#include "Foundation/String.h"
#include "UIKit/UIPasteboard.h"

#include <algorithm>
#include <string.h>

namespace UIKit::TextEditing {

using Foundation::NSInteger;
using Foundation::NSRange;
using Foundation::String;

NSInteger utf16Length(const std::string& text) {
    return static_cast<NSInteger>(String::utf16Count(text));
}

// Offsets outside the text are clamped. If String::range cannot map the offset to bytes, the whole
// text comes back. The view points into the caller's storage and must not outlive it.
std::string_view prefixView(std::string_view text, NSInteger offset) {
    offset = std::clamp<NSInteger>(offset, 0, static_cast<NSInteger>(String::utf16Count(text)));
    auto range = String::range(text, NSRange{0, offset});
    return range ? text.substr(0, range->upperBound) : text;
}

std::string prefix(const std::string& text, NSInteger offset) {
    return std::string(prefixView(text, offset));
}

void wipe(std::string& text) {
    // Growing to the full capacity needs no reallocation and brings bytes left from earlier,
    // longer contents into the range to be zeroed.
    text.resize(text.capacity());
    ::explicit_bzero(text.data(), text.size());
    text.clear();
}

NSRange clamped(const std::string& text, NSRange range) {
    const auto length = utf16Length(text);
    // The location is clamped first, as the room for the length depends on it: in a text of 5
    // units {3, 10} becomes {3, 2} and {9, 1} becomes {5, 0}.
    range.location = std::clamp<NSInteger>(range.location, 0, length);
    range.length = std::clamp<NSInteger>(range.length, 0, length - range.location);
    return range;
}

// A selection is deleted as it is, NSNotFound means a caret at the end, and a caret at the start
// has nothing to delete.
std::optional<NSRange> deletionRange(std::string_view text, NSRange selection) {
    if (selection.location == Foundation::NSNotFound)
        selection = {static_cast<NSInteger>(String::utf16Count(text)), 0};
    if (selection.length > 0)
        return selection;
    if (selection.location <= 0)
        return std::nullopt;
    const std::string_view before = prefixView(text, selection.location);
    const std::size_t characters = String::count(before);
    // Step back code point by code point to where the last character starts.
    std::size_t start = before.size();
    // The character starts where cutting the text lowers the count. For "e" plus a combining
    // accent, dropping the accent still leaves one character, so the walk goes on to 0 and the
    // range is {0, 2}. Bytes of the form 10xxxxxx continue a UTF-8 code point and are skipped.
    while (start > 0) {
        std::size_t p = start - 1;
        while (p > 0 && (static_cast<unsigned char>(before[p]) & 0xC0) == 0x80)
            --p;
        if (String::count(before.substr(0, p)) < characters) {
            start = p;
            break;
        }
        start = p;
    }
    const auto from = static_cast<NSInteger>(String::utf16Count(before.substr(0, start)));
    return NSRange{from, selection.location - from};
}

NSInteger previousCharacterOffset(std::string_view text, NSInteger offset) {
    auto range = deletionRange(text, NSRange{offset, 0});
    return range ? range->location : std::max<NSInteger>(offset, 0);
}

NSInteger nextCharacterOffset(std::string_view text, NSInteger offset) {
    const std::string_view before = prefixView(text, offset);
    const std::size_t characters = String::count(before);
    auto codePointEnd = [&](std::size_t p) {
        ++p;
        while (p < text.size() && (static_cast<unsigned char>(text[p]) & 0xC0) == 0x80)
            ++p;
        return p;
    };
    // The character ends where one more code point would not join it.
    std::size_t end = before.size();
    // A higher count alone is not enough, because the next code point may still join the
    // character. In "e", accent, "x" the walk from 0 passes the end of "e" and stops after the
    // accent, at offset 2.
    while (end < text.size()) {
        end = codePointEnd(end);
        if (String::count(text.substr(0, end)) > characters &&
            (end == text.size() || String::count(text.substr(0, codePointEnd(end))) > characters + 1))
            break;
    }
    return static_cast<NSInteger>(String::utf16Count(text.substr(0, end)));
}

std::optional<KeyEdit> keyEdit(std::string_view text, NSRange selection, NSInteger& anchor, UIKeyboardKey key,
                               bool extending, bool secure) {
    using Key = UIKeyboardKey;
    const auto length = static_cast<NSInteger>(String::utf16Count(text));
    if (selection.location == Foundation::NSNotFound)
        selection = {length, 0};
    const NSInteger start = selection.location, end = selection.location + selection.length;
    // An anchor at neither end is stale, as after a selection made by other means, and restarts at
    // the start. With {2, 3} and anchor 5 the caret is 2, so extending left by one letter gives
    // {1, 4}.
    if (anchor != start && anchor != end)
        anchor = start;
    NSInteger caret = anchor == start ? end : start;
    KeyEdit edit;
    switch (key) {
    case Key::copy:
    case Key::cut:
        if (selection.length == 0)
            return std::nullopt;
        if (secure) // a password never leaves the field
            return std::nullopt;
        UIPasteboard::general().setString(std::string(text.substr(
            prefixView(text, start).size(), prefixView(text, end).size() - prefixView(text, start).size())));
        // Copying fills the pasteboard but leaves the text alone, so there is no edit to return;
        // cutting goes on to replace the selection with nothing.
        if (key == Key::copy)
            return std::nullopt;
        edit.replaced = selection;
        anchor = start;
        return edit;
    case Key::paste: {
        auto pasted = UIPasteboard::general().string();
        // Invalid UTF-8 is refused because the offset arithmetic here relies on well-formed text.
        if (!pasted || pasted->empty() || !String::isValidUTF8(*pasted))
            return std::nullopt;
        edit.replaced = selection;
        edit.insertion = std::move(*pasted);
        anchor = start + static_cast<NSInteger>(String::utf16Count(edit.insertion));
        return edit;
    }
    case Key::deleteForward:
        edit.replaced =
            selection.length > 0 ? selection : NSRange{start, nextCharacterOffset(text, start) - start};
        if (edit.replaced->length == 0)
            return std::nullopt;
        anchor = start;
        return edit;
    case Key::selectAll:
        anchor = 0;
        edit.selection = {0, length};
        return edit;
    case Key::leftArrow:
        // Without extending, an arrow collapses a selection to its edge instead of moving by a
        // character: {2, 3} goes to 2 on left and to 5 on right.
        caret = extending || selection.length == 0 ? previousCharacterOffset(text, caret) : start;
        break;
    case Key::rightArrow:
        caret = extending || selection.length == 0 ? nextCharacterOffset(text, caret) : end;
        break;
    case Key::upArrow:
    case Key::home:
        caret = 0;
        break;
    case Key::downArrow:
    case Key::end:
        caret = length;
        break;
    }
    // Moving the anchor along makes the selection below empty, a plain caret.
    if (!extending)
        anchor = caret;
    edit.selection = {std::min(anchor, caret), std::abs(anchor - caret)};
    return edit;
}

bool performKey(std::string_view text, NSRange& selection, NSInteger& anchor, UIKeyboardKey key,
                bool extending, bool secure, const std::function<void(NSRange)>& select,
                const std::function<void(const std::string&)>& insert) {
    auto edit = keyEdit(text, selection, anchor, key, extending, secure);
    if (!edit)
        return false;
    if (!edit->replaced) {
        select(edit->selection);
        return true;
    }
    // The insert callback may move the caller's anchor, so the value keyEdit chose is put back
    // afterwards. The callback has to replace `selection`, and gets an empty string for cut and
    // forward delete.
    const auto kept = anchor;
    selection = *edit->replaced;
    insert(edit->insertion);
    anchor = kept;
    return true;
}

std::optional<std::string> replacing(const std::string& text, NSRange range, const std::string& with) {
    if (range.location == Foundation::NSNotFound || range.location < 0 || range.length < 0)
        return std::nullopt;
    // Bounds are found in UTF-16 units but cut in bytes. Replacing {1, 2} of "abcd" with "X" gives
    // "aXd"; a range that cannot be mapped gives nullopt.
    auto bytes = String::range(text, range);
    if (!bytes)
        return std::nullopt;
    return text.substr(0, bytes->lowerBound) + with + text.substr(bytes->upperBound);
}

} // namespace UIKit::TextEditing

/*
 * Maps UTF-16 offsets and ranges to byte positions in UTF-8 text and back, so that edits can work
 * on the stored bytes. Counting and range lookup come from String; the functions here add
 * clamping, fallbacks and the search behind a backspace. prefixView serves both prefix and
 * deletionRange, and replacing carries out an edit on a copy of the text.
 */
#include "UIKit/TextEditing.h"

#include "Foundation/String.h"

#include <algorithm>
#include <string.h>

namespace UIKit::TextEditing {

using Foundation::NSInteger;
using Foundation::NSRange;
using Foundation::String;

NSInteger utf16Length(const std::string& text) {
    return static_cast<NSInteger>(String::utf16Count(text));
}

std::string_view prefixView(std::string_view text, NSInteger offset) {
    offset = std::clamp<NSInteger>(offset, 0, static_cast<NSInteger>(String::utf16Count(text)));
    auto range = String::range(text, NSRange{0, offset});
    // upperBound is a byte position; when String finds no byte range for the offset, the whole
    // text is returned.
    return range ? text.substr(0, range->upperBound) : text;
}

std::string prefix(const std::string& text, NSInteger offset) {
    return std::string(prefixView(text, offset));
}

void wipe(std::string& text) {
    // Growing to the full capacity does not reallocate, and it brings leftover bytes past the old
    // end into the cleared span.
    text.resize(text.capacity());
    ::explicit_bzero(text.data(), text.size());
    text.clear();
}

NSRange clamped(const std::string& text, NSRange range) {
    const auto length = utf16Length(text);
    range.location = std::clamp<NSInteger>(range.location, 0, length);
    // Depends on the location clamped just above: with a text length of 5, {3, 10} becomes {3, 2}.
    range.length = std::clamp<NSInteger>(range.length, 0, length - range.location);
    return range;
}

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
    while (start > 0) {
        std::size_t p = start - 1;
        while (p > 0 && (static_cast<unsigned char>(before[p]) & 0xC0) == 0x80)
            --p;
        // Cutting one code point off a joined character leaves the count unchanged, so the walk
        // goes on. For 'a' and a two-code-point flag with the caret at 5, the cuts at bytes 5 and
        // 1 are tried, and the result is {1, 4}.
        if (String::count(before.substr(0, p)) < characters) {
            start = p;
            break;
        }
        start = p;
    }
    const auto from = static_cast<NSInteger>(String::utf16Count(before.substr(0, start)));
    return NSRange{from, selection.location - from};
}

std::optional<std::string> replacing(const std::string& text, NSRange range, const std::string& with) {
    if (range.location == Foundation::NSNotFound || range.location < 0 || range.length < 0)
        return std::nullopt;
    // In "héllo" the range {1, 1} is bytes 1 to 3; a zero length makes this an insertion.
    auto bytes = String::range(text, range);
    if (!bytes)
        return std::nullopt;
    return text.substr(0, bytes->lowerBound) + with + text.substr(bytes->upperBound);
}

} // namespace UIKit::TextEditing

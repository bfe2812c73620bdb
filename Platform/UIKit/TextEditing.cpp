#include "UIKit/TextEditing.h"

#include "Foundation/String.h"

#include <algorithm>

namespace UIKit::TextEditing {

using Foundation::NSInteger;
using Foundation::NSRange;
using Foundation::String;

NSInteger utf16Length(const std::string& text) {
    return static_cast<NSInteger>(String::utf16Count(text));
}

std::string prefix(const std::string& text, NSInteger offset) {
    offset = std::clamp<NSInteger>(offset, 0, utf16Length(text));
    auto range = String::range(text, NSRange{0, offset});
    return range ? text.substr(0, range->upperBound) : text;
}

std::optional<NSRange> deletionRange(const std::string& text, NSRange selection) {
    if (selection.location == Foundation::NSNotFound)
        selection = {utf16Length(text), 0};
    if (selection.length > 0)
        return selection;
    if (selection.location <= 0)
        return std::nullopt;
    const std::string before = prefix(text, selection.location);
    const std::size_t characters = String::count(before);
    // Step back code point by code point to where the last character starts.
    std::size_t start = before.size();
    while (start > 0) {
        std::size_t p = start - 1;
        while (p > 0 && (static_cast<unsigned char>(before[p]) & 0xC0) == 0x80)
            --p;
        if (String::count(std::string_view(before).substr(0, p)) < characters) {
            start = p;
            break;
        }
        start = p;
    }
    const NSInteger from = utf16Length(before.substr(0, start));
    return NSRange{from, selection.location - from};
}

std::optional<std::string> replacing(const std::string& text, NSRange range, const std::string& with) {
    if (range.location == Foundation::NSNotFound || range.location < 0 || range.length < 0)
        return std::nullopt;
    auto bytes = String::range(text, range);
    if (!bytes)
        return std::nullopt;
    return text.substr(0, bytes->lowerBound) + with + text.substr(bytes->upperBound);
}

} // namespace UIKit::TextEditing

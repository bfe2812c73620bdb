#pragma once
// Case folding for protocol text (header names, schemes, host names, media types), whose case
// rules are ASCII's: no locale is asked, and bytes outside A–Z stay as they are.

#include <algorithm>
#include <string_view>

namespace Foundation::ASCII {

constexpr char lowercased(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowercased(x) == lowercased(y); });
}

} // namespace Foundation::ASCII

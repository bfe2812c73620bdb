/*
 * Turns bytes into "%XX" escapes and back, one byte at a time. UTF-8 is checked on the unescaped
 * text: addingPercentEncoding does so before encoding, removingPercentEncoding after decoding, and
 * percentEncoded not at all.
 */
#include "Foundation/PercentEncoding.h"

#include "Foundation/String.h"

namespace Foundation {
namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

std::string percentEncoded(std::string_view text, const CharacterSet& allowed) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that a byte from 0x80 up gives a table index of 8 to 15 below and not a
    // negative one.
    for (unsigned char c : text) {
        if (allowed.contains(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> addingPercentEncoding(std::string_view text, const CharacterSet& allowed) {
    if (!String::isValidUTF8(text))
        return std::nullopt;
    return percentEncoded(text, allowed);
}

std::optional<std::string> removingPercentEncoding(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: "%4" has size 2 and fails at i = 0, while "%41" has size 3 and
        // passes.
        if (i + 2 >= text.size())
            return std::nullopt;
        int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked on the whole result, since one character may span several escapes, as in "%C3%A9".
    if (!String::isValidUTF8(out))
        return std::nullopt;
    return out;
}

} // namespace Foundation

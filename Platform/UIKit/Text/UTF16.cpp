/*
 * Converts text in both directions by walking it one code point at a time. fromUTF8 pulls code
 * points from decodeUTF8, which moves the caller's index past what it read, and splits those above
 * 0xFFFF into surrogate pairs. toUTF8 joins pairs again and notes byte offsets as it goes; the
 * form without offsets runs the same loop and drops them.
 */
#include "UIKit/Text/UTF16.h"
#include "Foundation/Text/UTF8.h"

namespace UIKit::UTF16 {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one code point at `i`, advancing it; rejects overlong forms and surrogates.
char32_t decodeUTF8(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80)
        return lead;
    // Bytes above 0xF4 land in the three-byte case here, so the next check has to reject them by
    // value.
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4)
        return replacement;
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is decoded afresh: E2 82 41 gives U+FFFD and
        // then 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return replacement;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return replacement;
    return c;
}

} // namespace

std::u16string fromUTF8(std::string_view text) {
    std::u16string out;
    // Enough for any input, since a code point takes at least as many bytes as units.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = decodeUTF8(text, i);
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction, which gives D83D and DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string toUTF8(std::u16string_view text, std::vector<std::size_t>& byteOffsets) {
    std::string out;
    out.reserve(text.size());
    byteOffsets.assign(text.size() + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For 'a', U+1F600, 'b' the finished offsets are 0, 1, 5, 5, 6.
        byteOffsets[i] = out.size();
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            Foundation::appendUTF8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            byteOffsets[++i] = out.size(); // the low surrogate maps past the character
        } else {
            Foundation::appendUTF8(out, unit >= 0xD800 && unit < 0xE000 ? replacement : unit);
        }
    }
    byteOffsets[text.size()] = out.size();
    return out;
}

std::string toUTF8(std::u16string_view text) {
    std::vector<std::size_t> offsets;
    return toUTF8(text, offsets);
}

} // namespace UIKit::UTF16

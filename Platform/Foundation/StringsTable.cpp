/*
 * Turns the bytes of a table into a map in two passes. The first picks the encoding from the byte
 * order mark, rejects ill-formed text and yields code points, each paired with its line number.
 * The second walks them with a single position, reading key, optional value and semicolon in turn.
 * A fault in either pass is thrown with a line number, and the partly filled map is dropped.
 */
#include "Foundation/StringsTable.h"
#include "Foundation/Text/UTF8.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <vector>

namespace Foundation {

namespace {

// The file as code points, each with the line it is on.
struct Text {
    // Both vectors grow together in appendChar, so an index valid in one is valid in the other.
    std::vector<char32_t> chars;
    std::vector<int> lines;
};

// A line feed belongs to the line it ends, and the count rises after it. CR LF therefore counts as
// one line end.
void appendChar(Text& text, char32_t c, int& line) {
    text.chars.push_back(c);
    text.lines.push_back(line);
    if (c == U'\n')
        ++line;
}

Text decodeUTF8(const std::uint8_t* bytes, std::int32_t length) {
    Text text;
    int line = 1;
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0)
            throw StringsTableError(line, "text is not valid UTF-8");
        appendChar(text, static_cast<char32_t>(c), line);
    }
    return text;
}

Text decodeUTF16(const std::uint8_t* bytes, std::size_t count, bool bigEndian) {
    if (count % 2 != 0)
        throw StringsTableError(1, "UTF-16 text has an odd number of bytes");
    std::vector<UChar> units(count / 2);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint8_t a = bytes[2 * i], b = bytes[2 * i + 1];
        // The bytes 0x41 0x00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
        units[i] = static_cast<UChar>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    Text text;
    int line = 1;
    const auto length = static_cast<std::int32_t>(units.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(units.data(), i, length, c);
        // U16_NEXT joins a proper pair into one code point, so a surrogate left in `c` has no
        // partner.
        if (U_IS_SURROGATE(c))
            throw StringsTableError(line, "UTF-16 text has an unpaired surrogate");
        appendChar(text, static_cast<char32_t>(c), line);
    }
    return text;
}

Text decode(const Data& data) {
    const std::uint8_t* bytes = data.data();
    const std::size_t count = data.count();
    // The decoders index with 32-bit signed integers, which hold no larger length.
    if (count > 0x7fffffff)
        throw StringsTableError(1, "file is too large");
    // The size is tested before the bytes, so a very short file is not read past its end. The mark
    // itself is skipped; without one the text is taken as UTF-8.
    if (count >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return decodeUTF16(bytes + 2, count - 2, false);
    if (count >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return decodeUTF16(bytes + 2, count - 2, true);
    if (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        return decodeUTF8(bytes + 3, static_cast<std::int32_t>(count - 3));
    }
    return decodeUTF8(bytes, static_cast<std::int32_t>(count));
}

bool isUnquotedChar(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_' ||
           c == U'$' || c == U'+' || c == U'/' || c == U':' || c == U'.' || c == U'-';
}

// Recursive descent over the decoded text. `pos_` is the next code point to read and only moves
// forward; the reading methods either step past what they accept or throw.
class Parser {
public:
    explicit Parser(Text text) : text_(std::move(text)) {}

    std::map<std::string, std::string> run() {
        std::map<std::string, std::string> table;
        for (;;) {
            skipSpaceAndComments();
            if (atEnd())
                return table;
            std::string key = string("key");
            skipSpaceAndComments();
            std::string value = key;
            if (peek() == U'=') {
                ++pos_;
                skipSpaceAndComments();
                if (atEnd() || peek() == U';')
                    fail("expected a value after '='");
                value = string("value");
                skipSpaceAndComments();
            }
            // At the end of the text peek() gives U+0000, so a missing semicolon there fails this
            // test as well.
            if (peek() != U';')
                fail(atEnd() ? "expected ';' at the end of the file" : "expected ';' after an entry");
            ++pos_;
            table.insert_or_assign(std::move(key), std::move(value));
        }
    }

private:
    bool atEnd() const { return pos_ >= text_.chars.size(); }
    // Gives U+0000 past the end, so callers can look ahead without a bounds check. A real U+0000
    // in the text looks the same, which is why loops test atEnd() too.
    char32_t peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.chars.size() ? text_.chars[pos_ + ahead] : U'\0';
    }
    int line() const {
        if (text_.lines.empty())
            return 1;
        return text_.lines[std::min(pos_, text_.lines.size() - 1)];
    }
    [[noreturn]] void fail(const std::string& message) const { throw StringsTableError(line(), message); }

    void skipSpaceAndComments() {
        while (!atEnd()) {
            char32_t c = peek();
            if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f' || c == U'\v' ||
                c == 0xFEFF) {
                ++pos_;
            } else if (c == U'/' && peek(1) == U'*') {
                // Remembered so that an unterminated comment is reported where it opens, not at
                // the end of the file.
                const int start = line();
                pos_ += 2;
                while (!atEnd() && !(peek() == U'*' && peek(1) == U'/'))
                    ++pos_;
                if (atEnd())
                    throw StringsTableError(start, "unterminated comment");
                pos_ += 2;
            } else if (c == U'/' && peek(1) == U'/') {
                while (!atEnd() && peek() != U'\n')
                    ++pos_;
            } else {
                return;
            }
        }
    }

    std::string string(const char* what) {
        if (peek() == U'"')
            return quoted();
        std::string result;
        // A slash is allowed in a bare word, so "a//b" is read as one word. Comments are
        // recognised only between tokens.
        while (!atEnd() && isUnquotedChar(peek()))
            appendUTF8(result, text_.chars[pos_++]);
        if (result.empty())
            fail(std::string("expected a ") + what);
        return result;
    }

    std::string quoted() {
        // As with comments, an unterminated string is reported at its opening line; a quoted
        // string may span several lines.
        const int start = line();
        ++pos_;
        std::string result;
        for (;;) {
            if (atEnd())
                throw StringsTableError(start, "unterminated string");
            char32_t c = text_.chars[pos_++];
            if (c == U'"')
                return result;
            if (c == U'\\')
                c = escape();
            appendUTF8(result, c);
        }
    }

    // Called once the backslash has been read. Returns the single code point the escape stands for
    // and leaves `pos_` after the whole escape.
    char32_t escape() {
        if (atEnd())
            fail("unterminated string");
        char32_t c = text_.chars[pos_++];
        static constexpr std::pair<char32_t, char32_t> simple[] = {
            {U'n', U'\n'}, {U't', U'\t'}, {U'r', U'\r'}, {U'a', U'\a'},
            {U'b', U'\b'}, {U'f', U'\f'}, {U'v', U'\v'},
        };
        for (auto [letter, meaning] : simple) {
            if (c == letter)
                return meaning;
        }
        // \" \\ \' and any other escaped character but \U stand for themselves.
        if (c != U'U' && c != U'u')
            return c;
        // A lead surrogate must be followed at once by a second escape holding its trail, since a
        // lone half is not a character. For \UD83D\UDE00 the halves give 0x3D * 0x400 + 0x200 +
        // 0x10000 = 0x1F600.
        const char32_t unit = hex4();
        if (U16_IS_TRAIL(unit))
            fail("unpaired surrogate in \\U escape");
        if (!U16_IS_LEAD(unit))
            return unit;
        if (peek() != U'\\' || (peek(1) != U'U' && peek(1) != U'u'))
            fail("unpaired surrogate in \\U escape");
        pos_ += 2;
        const char32_t trail = hex4();
        if (!U16_IS_TRAIL(trail))
            fail("unpaired surrogate in \\U escape");
        return static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, trail));
    }

    // Reads exactly four digits, so a fifth is left as ordinary text. "00e9" builds up 0, 0, 14
    // and then 14 * 16 + 9 = 233. The end of the text counts as a bad digit and throws.
    char32_t hex4() {
        char32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            char32_t c = peek();
            int digit = c >= U'0' && c <= U'9'   ? static_cast<int>(c - U'0')
                        : c >= U'a' && c <= U'f' ? static_cast<int>(c - U'a' + 10)
                        : c >= U'A' && c <= U'F' ? static_cast<int>(c - U'A' + 10)
                                                 : -1;
            if (digit < 0)
                fail("\\U escape needs four hexadecimal digits");
            value = value * 16 + static_cast<char32_t>(digit);
            ++pos_;
        }
        return value;
    }

    Text text_;
    std::size_t pos_ = 0;
};

} // namespace

// Decoding finishes before parsing starts, so an encoding fault is reported even when a syntax
// fault stands on an earlier line.
std::map<std::string, std::string> StringsTable::parse(const Data& data) {
    return Parser(decode(data)).run();
}

} // namespace Foundation

#pragma once
// Internal: a cursor over JSON text that reads one token at a time and checks the JSON grammar as it
// goes (escapes, UTF-8 and control characters in strings, numbers, literals, nesting), so a decoder
// builds its values straight from the text with no tree or token list in between. It knows nothing
// of FHIR; a fault in the text is thrown as a SyntaxError, which the decoder gives its element path.
//
// The text must be followed by the decoder's padding (JSON/Padding.h): readable bytes, the first of
// them NUL. The NUL ends every scan (it is neither whitespace nor allowed unescaped in a string), so
// the scans need no separate check against the end; strings and runs of spaces are looked at 16
// bytes at a time from a place at or before the NUL, which may read past the NUL but never past the
// padding.

#include "FHIR/Error.h"
#include "FHIR/JSON/Padding.h"
#include "FHIR/SIMD.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace FHIR::JSON {

enum class JSONType : std::uint8_t { object, array, string, number, boolean, null, none };

namespace ReaderTables {
// The kind of value each first byte starts.
struct Types {
    JSONType table[256] = {};
    constexpr Types() {
        for (auto& type : table)
            type = JSONType::none;
        table[static_cast<unsigned char>('{')] = JSONType::object;
        table[static_cast<unsigned char>('[')] = JSONType::array;
        table[static_cast<unsigned char>('"')] = JSONType::string;
        table[static_cast<unsigned char>('t')] = JSONType::boolean;
        table[static_cast<unsigned char>('f')] = JSONType::boolean;
        table[static_cast<unsigned char>('n')] = JSONType::null;
        table[static_cast<unsigned char>('-')] = JSONType::number;
        for (char c = '0'; c <= '9'; ++c)
            table[static_cast<unsigned char>(c)] = JSONType::number;
    }
};
inline constexpr Types types;

// What ends a number or a literal: whitespace, a structural character, a quote or the end's NUL.
struct Delimiters {
    bool table[256] = {};
    constexpr Delimiters() {
        for (char c : std::string_view(" \n\r\t{}[],:\""))
            table[static_cast<unsigned char>(c)] = true;
        table[0] = true;
    }
};
inline constexpr Delimiters delimiters;
} // namespace ReaderTables

class Reader {
public:
    // The widest look at once (one SSE2 register), which must stay inside the padding.
    static constexpr std::size_t blockSize = 16;
    static_assert(blockSize <= padding, "a scan at the NUL looks one block ahead");

    struct SyntaxError {
        Error::Kind kind;
        std::string message;
    };

    using Type = JSONType;

    // `text[size]` must be NUL and `padding` bytes from there on readable.
    void reset(const char* text, std::size_t size) {
        p_ = text;
        end_ = text + size;
    }

    // Skips whitespace; the next byte, or '\0' once the text is used up.
    char peek() {
        p_ = skipSpace(p_);
        return *p_;
    }

    // The one loop over an object's members, for the decoder, for a look ahead at them and for
    // skipValue. With the cursor at the object's '{', `member(p)` is called with `p` at each
    // member's name (its opening quote, checked) and returns where the member's value ends, or null
    // to stop there; the loop checks the commas and the closing '}' and leaves the cursor after it.
    // The cursor is kept in a local between members: `member` sets it only for what it reads
    // through the reader.
    template <class Member> void readMembers(Member&& member) {
        const char* p = skipLineBreak(p_ + 1);
        if (*p == '}') {
            p_ = p + 1;
            return;
        }
        for (;;) {
            if (*p != '"') [[unlikely]]
                failAt(p, "expected a member name");
            p = member(p);
            if (!p)
                return;
            p = skipSpace(p);
            if (*p == ',') {
                p = skipLineBreak(p + 1);
            } else if (*p == '}') {
                p_ = p + 1;
                return;
            } else {
                failAt(p, "expected ',' or '}' after a member");
            }
        }
    }
    // Where the value of the member whose name ends at `p` (just past its closing quote) starts:
    // past the colon and the whitespace around it.
    const char* skipColon(const char* p) {
        // A colon and one space, as indented text has, read in one look (the word's low bytes come
        // first); or any whitespace.
        static_assert(std::endian::native == std::endian::little,
                      "a colon is looked for in a word's low bytes");
        std::uint32_t next;
        std::memcpy(&next, p, sizeof next);
        if ((next & 0xffffff) > 0x20203a && (next & 0xffff) == 0x203a) [[likely]]
            return p + 2;
        p = skipSpace(p);
        if (*p != ':')
            failAt(p, "expected ':' after a member name");
        return skipSpace(p + 1);
    }
    // The one loop over an array's items. With the cursor at the array's '[', `item(index)` is
    // called with the cursor at each item and reads it; the loop checks the commas and the closing
    // ']' and leaves the cursor after it. A line break is likely after the '[' and each comma.
    template <class Item> void readItems(Item&& item) {
        p_ = skipLineBreak(p_ + 1);
        if (*p_ == ']') {
            ++p_;
            return;
        }
        for (std::size_t index = 0;; ++index) {
            item(index);
            const char c = peek();
            if (c == ',') {
                p_ = skipLineBreak(p_ + 1);
                continue;
            }
            if (c != ']')
                fail("expected ',' or ']' after an item");
            ++p_;
            return;
        }
    }
    // The kind of value that starts at the next byte (none when no value can start there).
    Type peekType() { return typeOf(peek()); }
    static Type typeOf(char c) { return ReaderTables::types.table[static_cast<unsigned char>(c)]; }
    static const char* describe(Type type);

    // The string at the cursor (its quote already checked), unescaped. The characters are read in
    // place when the string holds no escape; otherwise they are unescaped into `scratch`, so the view
    // lasts until `scratch` changes.
    std::string_view readString(std::string& scratch) {
        const char* start = p_ + 1;
        const char* close = findStringEnd(start);
        if (*close == '"') {
            p_ = close + 1;
            return {start, static_cast<std::size_t>(close - start)};
        }
        return readEscapedString(start, scratch);
    }
    // The text of the next scalar (a number or a literal): the bytes up to the next whitespace or
    // structural character, not checked.
    std::string_view readScalar() {
        const char* start = p_;
        while (!isDelimiter(*p_))
            ++p_;
        return {start, static_cast<std::size_t>(p_ - start)};
    }
    // True when the next value is null, which is then read.
    bool skipNull() {
        if (peek() != 'n')
            return false;
        readNull();
        return true;
    }
    // Reads the next value whatever it is, checking it, and returns its exact text. Containers may
    // nest `depthLeft` levels more.
    std::string_view skipValue(std::size_t depthLeft);

    // Where the cursor is, to come back to (a member looked up ahead, or a loop that keeps the
    // cursor in a local while it reads with the helpers below).
    const char* position() const { return p_; }
    void rewind(const char* position) { p_ = position; }
    // True when nothing but whitespace is left.
    bool atEnd() {
        p_ = skipSpace(p_);
        return p_ >= end_;
    }

    // The first byte from `p` on that is not whitespace (the end's NUL at the latest).
    static const char* skipSpace(const char* p) {
        if (static_cast<unsigned char>(*p) > ' ')
            return p;
        // One space, as after a colon or a comma in indented text.
        if (*p == ' ' && static_cast<unsigned char>(p[1]) > ' ')
            return p + 1;
        return skipSpaceRun(p);
    }
    // The same, quicker where a newline and an indentation are likely (after a comma): one 16-byte
    // look for the first byte that is neither a space nor a newline covers most. One space is
    // still checked first: it is more common, and the byte after it is known without that look.
    static const char* skipLineBreak(const char* p) {
#if FHIR_SSE2
        if (static_cast<unsigned char>(*p) > ' ')
            return p;
        if (*p == ' ' && static_cast<unsigned char>(p[1]) > ' ')
            return p + 1;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned other =
            ~static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
                _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))))) &
            0xffffu;
        if (other && static_cast<unsigned char>(p[__builtin_ctz(other)]) > ' ')
            return p + __builtin_ctz(other);
#endif
        return skipSpace(p);
    }
    // The first quote, backslash or control character from `from` on (the end's NUL at the latest).
    // Bytes of 0x80 and above before it are checked to be UTF-8.
    static const char* findStringEnd(const char* from) {
#if FHIR_SSE2
        const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'),
                      control = _mm_set1_epi8(0x1f);
        unsigned nonASCII = 0;
        for (const char* q = from;; q += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const __m128i special =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                             _mm_cmpeq_epi8(_mm_max_epu8(bytes, control), control));
            const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
            if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(special))) {
                const char* stop = q + __builtin_ctz(mask);
                // The bytes up to the first special one, which itself is ASCII.
                if (nonASCII | (high & (mask ^ (mask - 1))))
                    checkUTF8(from, stop);
                return stop;
            }
            nonASCII |= high;
        }
#else
        bool nonASCII = false;
        for (const char* q = from;; ++q) {
            const auto c = static_cast<unsigned char>(*q);
            if (c == '"' || c == '\\' || c < 0x20) {
                if (nonASCII)
                    checkUTF8(from, q);
                return q;
            }
            nonASCII |= c >= 0x80;
        }
#endif
    }

    // True when `text` is exactly one JSON number (RFC 8259 grammar).
    static bool isNumber(std::string_view text);

    [[noreturn]] static void fail(std::string message) {
        fail(Error::Kind::invalidJSON, std::move(message));
    }
    [[noreturn]] static void fail(Error::Kind kind, std::string message);
    // Fails with the cursor at `p`, where the fault is.
    [[noreturn]] void failAt(const char* p, const char* message) {
        p_ = p;
        fail(message);
    }

private:
    static bool isDelimiter(char c) {
        return ReaderTables::delimiters.table[static_cast<unsigned char>(c)];
    }
#if FHIR_SSE2
    // Bit i set when byte i of the 16 at `p` is not whitespace.
    static unsigned nonSpaceMask(const char* p) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i space = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                           _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
        return ~static_cast<unsigned>(_mm_movemask_epi8(space)) & 0xffffu;
    }
#endif
    static const char* skipSpaceRun(const char* p);
    void readNull();
    std::string_view readEscapedString(const char* start, std::string& scratch);
    [[noreturn]] static void unterminated();
    static void checkUTF8(const char* from, const char* to);
    void skipContainer(std::size_t depthLeft);

    const char* p_ = nullptr;
    const char* end_ = nullptr;
    std::string scratch_; // strings skipped over
};

} // namespace FHIR::JSON

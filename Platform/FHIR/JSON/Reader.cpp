/*
 * Holds the slower paths of the JSON cursor: long whitespace runs, strings with escapes, UTF-8
 * checks, the number grammar and skipping whole values. The inline scans in the header come here
 * when their quick look does not settle the matter; readString, for one, hands over when its scan
 * stops at something other than a quote. skipValue and skipContainer call each other to walk
 * nested values, checking the grammar without building anything. Faults leave by throwing a
 * SyntaxError, so code after a failed check can rely on what was checked.
 */
#include "FHIR/JSON/Reader.h"

namespace FHIR::JSON {

namespace {
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

#if !FHIR_SSE2
constexpr bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
#endif

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Expects a code point that is no surrogate and is at most 0x10FFFF, as readEscapedString ensures.
// For example 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUTF8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

bool isContinuation(unsigned char c) {
    return (c & 0xc0) == 0x80;
}
} // namespace

const char* Reader::describe(Type type) {
    switch (type) {
    case Type::object:
        return "an object";
    case Type::array:
        return "an array";
    case Type::string:
        return "a string";
    case Type::number:
        return "a number";
    case Type::boolean:
        return "a boolean";
    case Type::null:
        return "null";
    case Type::none:
        break;
    }
    return "no JSON value";
}

void Reader::fail(Error::Kind kind, std::string message) {
    throw SyntaxError{kind, std::move(message)};
}

void Reader::unterminated() {
    fail("unexpected end of the JSON text inside a string");
}

void Reader::readNull() {
    // skipNull and skipValue have seen only the leading 'n', so the whole word is compared here:
    // "nul" and "nullx" both fail.
    if (readScalar() != "null")
        fail("malformed literal");
}

const char* Reader::skipSpaceRun(const char* p) {
    for (;;) {
#if FHIR_SSE2
        if (const unsigned other = nonSpaceMask(p))
            return p + __builtin_ctz(other);
        // Reached only when all 16 bytes are whitespace. The NUL is not, so it still lies ahead
        // and the next load starts at or before it.
        p += 16;
#else
        if (!isSpace(*p))
            return p;
        ++p;
#endif
    }
}

void Reader::checkUTF8(const char* from, const char* to) {
    const auto* s = reinterpret_cast<const unsigned char*>(from);
    const auto* end = reinterpret_cast<const unsigned char*>(to);
    while (s < end) {
        const unsigned char c = *s;
        if (c < 0x80) {
            ++s;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xbf; // the range of the second byte
        // C0 and C1 could only start overlong forms of ASCII, so they fall through to the failure
        // below, as does a continuation byte with no lead.
        if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3;
            if (c == 0xe0)
                low = 0xa0; // no overlong forms
            if (c == 0xed)
                high = 0x9f; // no surrogates
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            // F0 8F BF BF would spell U+FFFF, which fits in three bytes.
            if (c == 0xf0)
                low = 0x90;
            if (c == 0xf4)
                high = 0x8f; // nothing past U+10FFFF
        } else {
            fail("invalid UTF-8 in a string");
        }
        // The length is compared first, so a sequence cut off by the end of the range fails before
        // its second byte is looked at.
        if (static_cast<std::size_t>(end - s) < length || s[1] < low || s[1] > high)
            fail("invalid UTF-8 in a string");
        for (std::size_t i = 2; i < length; ++i) {
            if (!isContinuation(s[i]))
                fail("invalid UTF-8 in a string");
        }
        s += length;
    }
}

// Scans again from the start of the string, since the caller kept nothing of its first scan. A
// string with a control character or no closing quote also lands here, and fails here.
std::string_view Reader::readEscapedString(const char* start, std::string& scratch) {
    scratch.clear();
    const char* q = start;
    for (;;) {
        const char* stop = findStringEnd(q);
        scratch.append(q, stop);
        if (*stop == '"') {
            p_ = stop + 1;
            return scratch;
        }
        // A NUL at the end means the text ran out; one inside the text goes on to the control
        // character failure.
        if (stop >= end_)
            unterminated();
        if (*stop != '\\')
            fail("unescaped control character in a string");
        if (stop + 1 >= end_)
            unterminated();
        // Steps over the escaped character too, so the quote in \" is not taken for the end of the
        // string.
        q = stop + 2;
        switch (stop[1]) {
        case '"':
        case '\\':
        case '/':
            scratch += stop[1];
            break;
        case 'b':
            scratch += '\b';
            break;
        case 'f':
            scratch += '\f';
            break;
        case 'n':
            scratch += '\n';
            break;
        case 'r':
            scratch += '\r';
            break;
        case 't':
            scratch += '\t';
            break;
        case 'u': {
            // Read digit by digit: the end's NUL stops the reading before the padding's end.
            const auto codeUnit = [&](const char* at) -> std::uint32_t {
                std::uint32_t value = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = hexValue(at[i]);
                    if (digit < 0) {
                        if (at + i >= end_)
                            unterminated();
                        fail("invalid \\u escape in a string");
                    }
                    value = value << 4 | static_cast<std::uint32_t>(digit);
                }
                return value;
            };
            std::uint32_t code = codeUnit(q);
            q += 4;
            if (code >= 0xdc00 && code <= 0xdfff)
                fail("unpaired surrogate in a string");
            if (code >= 0xd800 && code <= 0xdbff) {
                if (q[0] != '\\' || q[1] != 'u')
                    fail("unpaired surrogate in a string");
                const std::uint32_t second = codeUnit(q + 2);
                if (second < 0xdc00 || second > 0xdfff)
                    fail("unpaired surrogate in a string");
                code = 0x10000 + ((code - 0xd800) << 10) + (second - 0xdc00);
                q += 6;
            }
            appendUTF8(scratch, code);
            break;
        }
        default:
            fail("invalid escape in a string");
        }
    }
}

std::string_view Reader::skipValue(std::size_t depthLeft) {
    const char c = peek();
    // Taken after peek has moved past the whitespace, so the returned text starts at the value's
    // first byte.
    const char* start = p_;
    switch (typeOf(c)) {
    case Type::object:
    case Type::array:
        skipContainer(depthLeft);
        break;
    case Type::string:
        // Read only for its checks and to move the cursor; the unescaped text is dropped.
        readString(scratch_);
        break;
    case Type::number:
        if (!isNumber(readScalar()))
            fail("malformed number");
        break;
    case Type::boolean: {
        const std::string_view literal = readScalar();
        if (literal != "true" && literal != "false")
            fail("malformed literal");
        break;
    }
    case Type::null:
        if (readScalar() != "null")
            fail("malformed literal");
        break;
    case Type::none:
        fail(p_ < end_ ? "expected a JSON value" : "unexpected end of the JSON text");
    }
    return {start, static_cast<std::size_t>(p_ - start)};
}

void Reader::skipContainer(std::size_t depthLeft) {
    // Checked before going deeper, which also bounds the recursion. With one level left, [1] is
    // accepted, but in [[1]] the inner array gets zero and fails.
    if (depthLeft == 0)
        fail(Error::Kind::limitExceeded, "nested too deeply");
    if (*p_ == '[') {
        readItems([&](std::size_t) { skipValue(depthLeft - 1); });
        return;
    }
    readMembers([&](const char* name) {
        // readMembers keeps its place in a local, so the cursor is set to the name before reading
        // through it, and its final place is returned as the end of the member's value.
        p_ = name;
        readString(scratch_);
        p_ = skipColon(p_);
        skipValue(depthLeft - 1);
        return p_;
    });
}

bool Reader::isNumber(std::string_view text) {
    std::size_t i = 0, n = text.size();
    if (i < n && text[i] == '-')
        ++i;
    if (i >= n)
        return false;
    // A leading zero stands alone: for "01" the scan stops at index 1 and the final comparison
    // with the length 2 rejects it.
    if (text[i] == '0') {
        ++i;
    } else if (isDigit(text[i])) {
        while (i < n && isDigit(text[i]))
            ++i;
    } else {
        return false;
    }
    if (i < n && text[i] == '.') {
        ++i;
        if (i >= n || !isDigit(text[i]))
            return false;
        while (i < n && isDigit(text[i]))
            ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i >= n || !isDigit(text[i]))
            return false;
        while (i < n && isDigit(text[i]))
            ++i;
    }
    // readScalar stops only at a delimiter, so trailing junk is still in the text: "1x" ends here
    // with i at 1 and n at 2.
    return i == n;
}

} // namespace FHIR::JSON

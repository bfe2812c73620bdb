/*
 * Turns a printf-style format and a list of typed values into text without handing the format
 * itself to printf. substituteFormat walks the format and copies literal runs; at a '%' it has
 * parse read one specifier and move the cursor past it, then render write one argument. Numbers do
 * reach snprintf, but through a spec that render rebuilds from the parsed flags, width and
 * precision, with a length modifier that fits the C++ type it passes. Text is padded here instead,
 * counted in code points.
 */
#include "Foundation/Text/FormatSpecifier.h"
#include "Foundation/Text/UTF8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Foundation {
namespace {

// Larger widths or precisions come from broken formats; they must not allocate without bound.
constexpr int maximumWidth = 512;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Without a digit at `pos` gives nullopt and leaves `pos` alone; otherwise moves it past the whole
// run of digits. The clamp after each digit keeps the next multiplication inside long long, so
// "99999999999" gives 2147483647 instead of overflowing.
std::optional<int> readNumber(std::string_view text, std::size_t& pos) {
    if (pos >= text.size() || !isDigit(text[pos]))
        return std::nullopt;
    long long value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        value = std::min<long long>(value * 10 + (text[pos] - '0'), std::numeric_limits<int>::max());
        ++pos;
    }
    return static_cast<int>(value);
}

// Splits at commas and trims spaces; unknown words are skipped and the last known one wins, so
// "private, public" gives isPublic.
FormatSpecifier::Privacy readPrivacy(std::string_view annotation) {
    auto privacy = FormatSpecifier::Privacy::unspecified;
    std::size_t start = 0;
    // `start` ends up at size + 1 after the last word, which is what stops the loop; an empty
    // annotation makes one pass with an empty word.
    while (start <= annotation.size()) {
        std::size_t end = std::min(annotation.find(',', start), annotation.size());
        std::string_view word = annotation.substr(start, end - start);
        while (!word.empty() && word.front() == ' ')
            word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ')
            word.remove_suffix(1);
        if (word == "public")
            privacy = FormatSpecifier::Privacy::isPublic;
        else if (word == "private" || word == "sensitive")
            privacy = FormatSpecifier::Privacy::isPrivate;
        start = end + 1;
    }
    return privacy;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as
// one.
std::size_t codePointCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// `spec` must hold exactly one conversion, and it must fit Value, because snprintf cannot check
// either.
template <class Value> std::string printNumber(const std::string& spec, Value value) {
    char buffer[64];
    // snprintf returns the full length even when it had to cut the output, so a result of 64 bytes
    // or more, such as one with width 200, is printed again into a string of the right size.
    int n = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
    if (n < 0)
        return {};
    if (static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(n));
    // The extra byte is for the terminator that snprintf writes; the resize drops it again.
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

} // namespace

std::optional<FormatSpecifier> FormatSpecifier::parse(std::string_view format, std::size_t& pos) {
    // `i` runs ahead while `pos` is written only at the very end, so a failed parse leaves the
    // caller's cursor on the '%'.
    std::size_t i = pos + 1;
    FormatSpecifier spec;
    if (i < format.size() && format[i] == '{') {
        std::size_t close = format.find('}', i);
        if (close == std::string_view::npos)
            return std::nullopt;
        spec.privacy = readPrivacy(format.substr(i + 1, close - i - 1));
        i = close + 1;
    }
    // Leading digits are a position only if '$' follows. For "%02X" the number is read, no '$' is
    // found, and `i` goes back so that '0' is read as a flag and 2 as the width.
    std::size_t afterPercent = i;
    if (auto number = readNumber(format, i); number && i < format.size() && format[i] == '$') {
        // Positions count from 1, and substituteFormat subtracts 1 to get an index; zero would
        // wrap around.
        if (*number == 0)
            return std::nullopt;
        spec.position = static_cast<std::size_t>(*number);
        ++i;
    } else {
        i = afterPercent;
    }
    // strchr also finds the terminating NUL of its list, so a NUL inside the format needs its own
    // test, here and for the conversion below.
    while (i < format.size() && std::strchr("-+ #0'", format[i]) && format[i] != '\0')
        spec.flags += format[i++];
    spec.width = readNumber(format, i);
    if (i < format.size() && format[i] == '.') {
        ++i;
        // A dot without digits means precision 0, as in printf: "%.f" of 2.0 gives "2".
        spec.precision = readNumber(format, i).value_or(0);
    }
    // The two-letter modifiers come first: if "l" were tried before "ll", "%lld" would leave an
    // "l" where the conversion should be and fail.
    for (const char* length : {"hh", "ll", "h", "l", "q", "L", "z", "t", "j"}) {
        if (format.substr(i).starts_with(length)) {
            spec.length = length;
            i += spec.length.size();
            break;
        }
    }
    if (i >= format.size() || !std::strchr("@sSdiuxXoDUOcCfFeEgGaA", format[i]) || format[i] == '\0')
        return std::nullopt;
    spec.conversion = format[i];
    pos = i + 1;
    return spec;
}

std::string FormatSpecifier::render(const FormatArgument& argument) const {
    int width = std::min(this->width.value_or(0), maximumWidth);
    // -1 stands for no precision given, which differs from an explicit 0.
    int precision = std::min(this->precision.value_or(-1), maximumWidth);
    bool leftAligned = flags.find('-') != std::string::npos;
    std::string text;
    char c = conversion;
    if (isTextConversion() || argument.isText()) {
        // Text goes in as it is, whatever the specifier; numbers for "%@" as the platform prints them.
        text = argument.description();
    } else if (c == 'c' || c == 'C') {
        appendUTF8(text, static_cast<std::uint32_t>(argument.unsignedValue()));
    } else {
        // snprintf does the padding for numbers, so this branch returns before the text padding
        // below. The parsed length is left out of the spec because the values are passed as long
        // long, unsigned long long or double.
        std::string spec = "%" + flags;
        if (width)
            spec += std::to_string(width);
        if (precision >= 0)
            spec += "." + std::to_string(precision);
        if (std::strchr("dDi", c)) {
            text = printNumber(spec + "lld", static_cast<long long>(argument.integerValue()));
        } else if (std::strchr("uUxXoO", c)) {
            std::uint64_t value = argument.unsignedValue();
            // Without a long modifier a negative int is written as its 32-bit pattern, as printf does.
            std::int64_t signedValue = argument.integerValue();
            // -1 gives "ffffffff" for "%x", while "%lx" keeps all 64 bits; so does a value too
            // small for 32 bits.
            if (length.empty() && argument.kind() == FormatArgument::Kind::integer && signedValue < 0 &&
                signedValue >= std::numeric_limits<std::int32_t>::min())
                value &= 0xFFFFFFFFu;
            // 'U' and 'O' are not standard printf conversions, so they are passed on as 'u' and
            // 'o'.
            char unsignedConversion = c == 'U' ? 'u' : c == 'O' ? 'o' : c;
            text = printNumber(spec + "ll" + unsignedConversion, static_cast<unsigned long long>(value));
        } else {
            text = printNumber(spec + c, argument.realValue());
        }
        return text;
    }
    std::size_t count = codePointCount(text);
    // Comparing before subtracting keeps the unsigned difference from wrapping when the text is
    // wider than the field. "%-5@" with "ab" gives "ab" and three spaces.
    if (static_cast<std::size_t>(width) > count) {
        std::string padding(static_cast<std::size_t>(width) - count, ' ');
        text = leftAligned ? text + padding : padding + text;
    }
    return text;
}

std::string substituteFormat(std::string_view format, const std::vector<FormatArgument>& arguments,
                             const FormatRenderer& render) {
    std::string out;
    out.reserve(format.size());
    std::size_t nextArgument = 0;
    for (std::size_t pos = 0; pos < format.size();) {
        char c = format[pos];
        if (c != '%') {
            std::size_t next = format.find('%', pos);
            if (next == std::string_view::npos)
                next = format.size();
            out.append(format.substr(pos, next - pos));
            pos = next;
            continue;
        }
        // parse knows no '%' conversion, so the escaped percent sign has to be taken before it is
        // called.
        if (pos + 1 < format.size() && format[pos + 1] == '%') {
            out += '%';
            pos += 2;
            continue;
        }
        std::size_t start = pos;
        auto spec = FormatSpecifier::parse(format, pos);
        if (!spec) {
            // Only the '%' is copied; the loop then takes the following characters as ordinary
            // text, so "%y" comes out whole.
            out += format[start];
            pos = start + 1;
            continue;
        }
        // A positioned specifier does not advance the running index: "%2$@ %@" takes the second
        // argument and then the first.
        std::size_t index = spec->position ? *spec->position - 1 : nextArgument++;
        // `pos` is already past the specifier, so going on leaves nothing in its place.
        if (index >= arguments.size())
            continue;
        out += render ? render(*spec, arguments[index]) : spec->render(arguments[index]);
    }
    return out;
}

} // namespace Foundation

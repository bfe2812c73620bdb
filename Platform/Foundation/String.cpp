/*
 * Splits, trims, measures and validates UTF-8 text, and converts between byte ranges and UTF-16
 * ranges. Trimming, UTF-16 counting, validation and both range conversions share one walker, which
 * hands a visitor each code point with its start and end byte and stops when the visitor returns
 * false. Grapheme counting uses an ICU break iterator instead, and splitting compares plain bytes.
 */
#include "Foundation/String.h"

#include "Foundation/Text/FormatSpecifier.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

namespace Foundation {
namespace {

bool isNewline(UChar32 c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Walks UTF-8 text one code point at a time; ill-formed bytes come back as negative values.
template <class Visit> void forEachCodePoint(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (!visit(c, static_cast<std::size_t>(start), static_cast<std::size_t>(i)))
            return;
    }
}

template <class Keep> std::string trimming(std::string_view text, Keep isTrimmed) {
    // With `first` not below `last`, nothing has been kept yet, so empty or fully trimmed text
    // gives "". In "  ab " the "a" sets `first` to 2 and the "b" sets `last` to 4. Ill-formed
    // bytes are kept.
    std::size_t first = text.size(), last = 0;
    forEachCodePoint(text, [&](UChar32 c, std::size_t start, std::size_t end) {
        if (c < 0 || !isTrimmed(c)) {
            first = std::min(first, start);
            last = end;
        }
        return true;
    });
    if (first >= last)
        return {};
    return std::string(text.substr(first, last - first));
}

} // namespace

std::string String::format(std::string_view format, const std::vector<FormatArgument>& arguments) {
    return substituteFormat(format, arguments);
}

std::vector<std::string> String::components(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator would match at `start` for ever without moving it.
    if (separator.empty())
        return {std::string(text)};
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(separator, start)) != std::string_view::npos;) {
        parts.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    // The rest is added even when empty: "a,,b," split at "," gives "a", "", "b" and "".
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string String::trimmingWhitespaces(std::string_view text) {
    return trimming(text, [](UChar32 c) { return u_isUWhiteSpace(c) && !isNewline(c); });
}

std::string String::trimmingWhitespacesAndNewlines(std::string_view text) {
    return trimming(text, [](UChar32 c) { return static_cast<bool>(u_isUWhiteSpace(c)); });
}

std::size_t String::count(std::string_view text) {
    if (text.empty())
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    // Creating a break iterator loads rules; each thread keeps one.
    thread_local std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // The iterator is created once per thread, so if that failed, later calls on the thread also
    // fall back to the UTF-16 length.
    if (!characters)
        return utf16Count(text);
    std::unique_ptr<UText, decltype(&utext_close)> input(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status), &utext_close);
    characters->setText(input.get(), status);
    std::size_t n = 0;
    // Iteration begins at offset 0, so each further boundary closes one character.
    for (int32_t boundary = characters->next(); boundary != icu::BreakIterator::DONE;
         boundary = characters->next())
        ++n;
    return n;
}

std::size_t String::utf16Count(std::string_view text) {
    std::size_t n = 0;
    forEachCodePoint(text, [&](UChar32 c, std::size_t, std::size_t) {
        // Code points above U+FFFF take a surrogate pair; an ill-formed sequence is negative and
        // counts as one unit.
        n += c > 0xFFFF ? 2 : 1;
        return true;
    });
    return n;
}

bool String::isValidUTF8(std::string_view text) {
    bool valid = true;
    // The assignment doubles as the visitor's result, which ends the walk at the first ill-formed
    // sequence.
    forEachCodePoint(text, [&](UChar32 c, std::size_t, std::size_t) { return valid = c >= 0; });
    return valid;
}

std::optional<String::Range> String::range(std::string_view text, NSRange range) {
    if (range.location == NSNotFound || range.location < 0 || range.length < 0)
        return std::nullopt;
    NSInteger utf16 = 0;
    std::optional<std::size_t> lower, upper;
    auto mark = [&](std::size_t byte) {
        // The lower bound is tested first, so an empty range sets both bounds at the same byte.
        // For "a", U+1F600, "b", the UTF-16 offsets 0, 1, 3 and 4 fall on bytes 0, 1, 5 and 6: {1,
        // 2} gives bytes 1 to 5, while {2, 1} starts inside the pair and gives nullopt.
        if (!lower && utf16 == range.location)
            lower = byte;
        if (lower && !upper && utf16 == range.upperBound())
            upper = byte;
    };
    forEachCodePoint(text, [&](UChar32 c, std::size_t start, std::size_t) {
        mark(start);
        utf16 += c > 0xFFFF ? 2 : 1;
        return !upper && utf16 <= range.upperBound();
    });
    // No code point starts at the end of the text, so a bound there is marked here. After an early
    // stop this changes nothing.
    mark(text.size());
    if (!lower || !upper)
        return std::nullopt;
    return Range{*lower, *upper};
}

NSRange String::nsRange(std::string_view text, Range range) {
    if (range.lowerBound > range.upperBound || range.upperBound > text.size())
        return NSRange{};
    NSInteger utf16 = 0;
    std::optional<NSInteger> lower, upper;
    auto mark = [&](std::size_t byte) {
        if (byte == range.lowerBound)
            lower = utf16;
        if (byte == range.upperBound)
            upper = utf16;
    };
    forEachCodePoint(text, [&](UChar32 c, std::size_t start, std::size_t) {
        mark(start);
        utf16 += c > 0xFFFF ? 2 : 1;
        // The code point starting at the upper bound has been marked by now. A bound inside a code
        // point equals no start, so its optional stays empty.
        return start < range.upperBound;
    });
    mark(text.size());
    if (!lower || !upper)
        return NSRange{};
    return NSRange{*lower, *upper - *lower};
}

} // namespace Foundation

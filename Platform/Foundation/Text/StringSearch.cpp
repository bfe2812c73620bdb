/*
 * Finds and replaces text in UTF-8 strings, with results as byte ranges. findAll picks one of
 * three ways: a regular expression, a plain byte search, or a search over normalized keys whose
 * hits are mapped back to the bytes of whole characters. range takes its first hit, and
 * replacingOccurrences stitches the text together around all of them, except that
 * regular-expression replacement goes straight to NSRegularExpression.
 */
#include "Foundation/NSRegularExpression.h"
#include "Foundation/String.h"

#include <algorithm>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

namespace Foundation {
namespace {

using Options = String::CompareOptions;

// The comparison form of a piece of text: canonically decomposed, case-folded and without
// combining marks as the options ask.
icu::UnicodeString comparisonKey(std::string_view text, unsigned options) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString key = nfd->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))),
        status);
    // Case folding can produce composed characters again, so the result is decomposed a second
    // time.
    if (options & Options::caseInsensitive)
        key = nfd->normalize(key.foldCase(), status);
    // This relies on the decomposition above: "é" is by now "e" + U+0301, and dropping the mark
    // leaves "e".
    if (options & Options::diacriticInsensitive) {
        icu::UnicodeString stripped;
        for (int32_t i = 0; i < key.length();) {
            UChar32 c = key.char32At(i);
            if (u_charType(c) != U_NON_SPACING_MARK)
                stripped.append(c);
            // Characters outside the basic plane take two UTF-16 units.
            i += U16_LENGTH(c);
        }
        key = stripped;
    }
    return key;
}

// The keys of each character of a text, joined, with where each character starts in both.
struct KeyedText {
    icu::UnicodeString key;
    // Runs parallel to byteOffsets, with the same length. An offset repeats when a character's key
    // is empty, as for a lone combining mark with diacriticInsensitive.
    std::vector<int32_t> keyOffsets; // ascending; one per character boundary
    std::vector<std::size_t> byteOffsets;

    // Gives nullopt for an offset inside a character's key. With "é" keyed as "e" + U+0301,
    // offsets 0 and 2 are boundaries and 1 is not. Among repeated offsets the first one counts.
    std::optional<std::size_t> byteAt(int32_t keyOffset) const {
        auto it = std::lower_bound(keyOffsets.begin(), keyOffsets.end(), keyOffset);
        if (it == keyOffsets.end() || *it != keyOffset)
            return std::nullopt;
        return byteOffsets[static_cast<std::size_t>(it - keyOffsets.begin())];
    }
};

// Keys are made one user-perceived character at a time so that each boundary is known in both
// forms. "éa" with diacriticInsensitive and a precomposed "é" gives key offsets 0, 1, 2 and byte
// offsets 0, 2, 3.
KeyedText keyed(std::string_view text, unsigned options) {
    KeyedText result;
    result.keyOffsets.push_back(0);
    result.byteOffsets.push_back(0);
    UErrorCode status = U_ZERO_ERROR;
    // Break iterators are costly to create and carry a position, so each thread keeps its own;
    // setText points it at the new text on each call.
    thread_local std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::unique_ptr<UText, decltype(&utext_close)> input(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status), &utext_close);
    characters->setText(input.get(), status);
    int32_t start = characters->first();
    // Over a UTF-8 UText the iterator reports byte offsets, so `start` and `end` can cut `text`
    // directly.
    for (int32_t end = characters->next(); end != icu::BreakIterator::DONE;
         start = end, end = characters->next()) {
        result.key += comparisonKey(
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)), options);
        result.keyOffsets.push_back(result.key.length());
        result.byteOffsets.push_back(static_cast<std::size_t>(end));
    }
    return result;
}

// Case-insensitivity is the only comparison option that is passed on to the expression.
NSRegularExpression expression(std::string_view pattern, unsigned options) {
    return NSRegularExpression(
        pattern, (options & Options::caseInsensitive) ? NSRegularExpression::Options::caseInsensitive : 0);
}

std::vector<String::Range> findAll(std::string_view text, std::string_view target, unsigned options,
                                   bool firstOnly) {
    std::vector<String::Range> found;
    // An empty target would keep the byte search below at the same offset for ever.
    if (target.empty() || text.empty())
        return found;
    if (options & Options::regularExpression) {
        for (const auto& match : expression(target, options).matches(text)) {
            // Group 0 is the whole match, so it is set for each match.
            found.push_back(*match.range(0));
            if (firstOnly)
                break;
        }
        return found;
    }
    // Bytes are compared directly only if literal is set and neither insensitive option is;
    // literal together with caseInsensitive still needs the keys.
    if ((options & (Options::literal | Options::caseInsensitive | Options::diacriticInsensitive)) ==
        Options::literal) {
        // The search resumes after the hit, so hits do not overlap: "aa" in "aaaa" gives 0-2 and
        // 2-4.
        for (std::size_t at = text.find(target); at != std::string_view::npos;
             at = text.find(target, at + target.size())) {
            found.push_back({at, at + target.size()});
            if (firstOnly)
                break;
        }
        return found;
    }
    KeyedText haystack = keyed(text, options);
    icu::UnicodeString needle = comparisonKey(target, options);
    // A target of combining marks alone has an empty key under diacriticInsensitive, and an empty
    // key would be found at every offset.
    if (needle.isEmpty())
        return found;
    for (int32_t at = haystack.key.indexOf(needle); at >= 0; at = haystack.key.indexOf(needle, at + 1)) {
        // Only whole characters match: "e" is not found inside "e" + U+0301.
        auto lower = haystack.byteAt(at);
        auto upper = haystack.byteAt(at + needle.length());
        if (!lower || !upper)
            continue;
        found.push_back({*lower, *upper});
        if (firstOnly)
            break;
        // Together with the loop's `at + 1` this resumes right behind the hit: one at 3 of length
        // 2 goes on at 5. A hit rejected above advances by a single unit, so an overlapping one
        // can still be found.
        at += needle.length() - 1;
    }
    return found;
}

} // namespace

std::optional<String::Range> String::range(std::string_view text, std::string_view target, unsigned options) {
    auto found = findAll(text, target, options, true);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::string String::replacingOccurrences(std::string_view text, std::string_view target,
                                         std::string_view replacement, unsigned options) {
    if (options & Options::regularExpression) {
        return expression(target, options).stringByReplacingMatches(text, replacement);
    }
    std::string out;
    std::size_t copied = 0;
    // The ranges come in ascending order without overlap, so each step copies the gap since the
    // last hit and then the replacement. Replacing "b" by "X" in "abc" appends "a", "X" and
    // finally "c"; with no hit the last append copies the whole text.
    for (const Range& range : findAll(text, target, options, false)) {
        out.append(text.substr(copied, range.lowerBound - copied));
        out.append(replacement);
        copied = range.upperBound;
    }
    out.append(text.substr(copied));
    return out;
}

} // namespace Foundation

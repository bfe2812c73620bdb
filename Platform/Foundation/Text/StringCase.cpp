/*
 * Changes the case of UTF-8 text by converting it to ICU's UTF-16 strings, applying the locale's
 * rules and converting back. Upper and lower case map the text as a whole; capitalized splits it
 * at white space itself and handles one word at a time.
 */
#include "Foundation/String.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace Foundation {
namespace {

// Empty means the root locale, whose rules belong to no language; with "tr", by contrast, "i" is
// upper-cased to "İ". The copy supplies the terminator that a string_view does not promise.
icu::Locale localeFor(std::string_view identifier) {
    if (identifier.empty())
        return icu::Locale::getRoot();
    return icu::Locale(std::string(identifier).c_str());
}

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

std::string String::uppercased(std::string_view text, std::string_view locale) {
    return utf8(unicode(text).toUpper(localeFor(locale)));
}

std::string String::lowercased(std::string_view text, std::string_view locale) {
    return utf8(unicode(text).toLower(localeFor(locale)));
}

std::string String::capitalized(std::string_view text, std::string_view locale) {
    icu::Locale icuLocale = localeFor(locale);
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    // Byte offset of the open word, or -1 between words.
    int32_t wordStart = -1;
    auto flushWord = [&](int32_t end) {
        if (wordStart < 0)
            return;
        // The first character of the word title-cased, as it stands; the rest lower-cased.
        icu::UnicodeString word = unicode(
            text.substr(static_cast<std::size_t>(wordStart), static_cast<std::size_t>(end - wordStart)));
        // The whole word is one title-case segment and its first character is not skipped even if
        // it is no letter: "o'neil" gives "O'neil" and "(abc" stays "(abc".
        word.toTitle(nullptr, icuLocale, U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT);
        out += utf8(word);
        wordStart = -1;
    };
    for (int32_t i = 0; i < length;) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT moves `i` past the character and gives a negative `c` for malformed bytes, which
        // then count as part of a word. White space is copied byte for byte, so runs of it keep
        // their length.
        if (c >= 0 && u_isUWhiteSpace(c)) {
            flushWord(start);
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        } else if (wordStart < 0) {
            wordStart = start;
        }
    }
    // The last word has no white space after it to close it.
    flushWord(length);
    return out;
}

} // namespace Foundation

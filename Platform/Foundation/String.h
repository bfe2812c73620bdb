#pragma once
// The platform's String and NSString behaviour on UTF-8 `std::string`: safe `String(format:)`,
// full-Unicode case mapping, comparison with canonical equivalence (precomposed "é" equals
// "e" + U+0301), splitting, replacing, trimming, grapheme counts and UTF-16 ranges.
// Positions in UTF-8 text are byte offsets (`String::Range`).

#include "Foundation/NSRange.h"
#include "Foundation/Text/FormatArgument.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class String {
public:
    // Byte offsets into UTF-8 text, always on code point boundaries.
    struct Range {
        std::size_t lowerBound = 0;
        std::size_t upperBound = 0;
        bool operator==(const Range&) const = default;
    };
    struct CompareOptions {
        static constexpr unsigned caseInsensitive = 1;
        static constexpr unsigned diacriticInsensitive = 2;
        // Byte-for-byte comparison, without canonical equivalence.
        static constexpr unsigned literal = 4;
        // The target is an ICU regular expression; replacements take "$1" templates.
        static constexpr unsigned regularExpression = 8;
    };

    // `String(format:)`: "%@", "%1$@", "%d", "%ld", "%02X", "%.1f", "%%"... Arguments are never
    // read as formats; a missing argument gives "", extra arguments are ignored.
    static std::string format(std::string_view format, const std::vector<FormatArgument>& arguments);

    // Case mapping with ICU; `locale` is an identifier ("tr_TR"), empty for the root locale.
    // Words for `capitalized` are runs between whitespace (spaces, tabs, line ends): the first
    // character is title-cased and the rest lower-cased ("Dr.Anna Berg" -> "Dr.anna Berg").
    static std::string capitalized(std::string_view text, std::string_view locale = {});
    static std::string uppercased(std::string_view text, std::string_view locale = {});
    static std::string lowercased(std::string_view text, std::string_view locale = {});

    // The first match of `target`, aligned on characters (grapheme clusters).
    static std::optional<Range> range(std::string_view text, std::string_view target, unsigned options = 0);
    static bool contains(std::string_view text, std::string_view target, unsigned options = 0) {
        return range(text, target, options).has_value();
    }
    static std::string replacingOccurrences(std::string_view text, std::string_view target,
                                            std::string_view replacement, unsigned options = 0);
    // Splits at every occurrence of `separator` (byte for byte); "" gives [""].
    static std::vector<std::string> components(std::string_view text, std::string_view separator);
    static std::string trimmingWhitespaces(std::string_view text);
    static std::string trimmingWhitespacesAndNewlines(std::string_view text);

    // Characters as the user sees them (emoji, flags, combining sequences count once).
    static std::size_t count(std::string_view text);
    static std::size_t utf16Count(std::string_view text);
    static bool isValidUTF8(std::string_view text);

    // UTF-16 range -> byte range; nil when out of bounds, NSNotFound or inside a character's
    // surrogate pair.
    static std::optional<Range> range(std::string_view text, NSRange range);
    // Byte range -> UTF-16 range; {NSNotFound, 0} when out of bounds or not on code points.
    static NSRange nsRange(std::string_view text, Range range);
};

} // namespace Foundation

#pragma once
// ICU regular expressions over UTF-8 text with the platform's replacement templates ("$1",
// "\$" for a literal dollar). Ranges are byte offsets; String::nsRange gives UTF-16 ones.
// A compiled expression is immutable and may be shared between threads.

#include "Foundation/String.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class NSRegularExpression {
public:
    struct Options {
        static constexpr unsigned caseInsensitive = 1;
        static constexpr unsigned anchorsMatchLines = 2;
        static constexpr unsigned dotMatchesLineSeparators = 4;
    };
    // One match: range 0 is the whole match, 1... the capture groups (nil when a group took
    // no part in it).
    struct Match {
        std::vector<std::optional<String::Range>> ranges;
        std::size_t numberOfRanges() const { return ranges.size(); }
        const std::optional<String::Range>& range(std::size_t group = 0) const { return ranges.at(group); }
    };

    // Throws Foundation::Error for an invalid pattern.
    explicit NSRegularExpression(std::string_view pattern, unsigned options = 0);
    ~NSRegularExpression();

    std::vector<Match> matches(std::string_view text) const;
    std::optional<Match> firstMatch(std::string_view text) const;
    std::size_t numberOfMatches(std::string_view text) const { return matches(text).size(); }
    // Every non-overlapping match, left to right, replaced by `templ` with "$n" filled in.
    std::string stringByReplacingMatches(std::string_view text, std::string_view templ) const;

private:
    struct Impl;
    std::vector<Match> find(std::string_view text, bool firstOnly) const;
    std::shared_ptr<const Impl> impl_;
};

} // namespace Foundation

/*
 * Compiles patterns with ICU and runs them directly over UTF-8 text, so match positions are byte
 * offsets into the caller's text. The public search methods go through one private search, which
 * makes a new matcher for each call over the shared compiled pattern; replacement walks the
 * resulting matches and copies the text between them. A bad pattern throws on construction, while
 * an ICU error during a search ends it with the matches gathered so far.
 */
#include "Foundation/NSRegularExpression.h"

#include "Foundation/Error.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

namespace Foundation {

// Defined here so that ICU's headers stay out of the class's header. Copies of an expression share
// one Impl.
struct NSRegularExpression::Impl {
    std::unique_ptr<icu::RegexPattern> pattern;
};

NSRegularExpression::NSRegularExpression(std::string_view pattern, unsigned options) {
    uint32_t flags = 0;
    if (options & Options::caseInsensitive)
        flags |= UREGEX_CASE_INSENSITIVE;
    if (options & Options::anchorsMatchLines)
        flags |= UREGEX_MULTILINE;
    if (options & Options::dotMatchesLineSeparators)
        flags |= UREGEX_DOTALL;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    auto impl = std::make_shared<Impl>();
    impl->pattern.reset(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
        flags, parseError, status));
    if (U_FAILURE(status) || !impl->pattern) {
        throw Error("Invalid regular expression \"" + std::string(pattern) + "\": " + u_errorName(status) +
                    " at offset " + std::to_string(parseError.offset));
    }
    impl_ = std::move(impl);
}

NSRegularExpression::~NSRegularExpression() = default;

std::vector<NSRegularExpression::Match> NSRegularExpression::find(std::string_view text,
                                                                  bool firstOnly) const {
    std::vector<Match> result;
    UErrorCode status = U_ZERO_ERROR;
    // The UText reads the caller's bytes without copying them, so `text` must stay valid for the
    // whole search. It is declared before the matcher so that it is closed after the matcher is
    // destroyed.
    std::unique_ptr<UText, decltype(&utext_close)> input(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status), &utext_close);
    std::unique_ptr<icu::RegexMatcher> matcher(impl_->pattern->matcher(status));
    // One check covers both calls above, since ICU functions do nothing once the status holds a
    // failure.
    if (U_FAILURE(status))
        return result;
    matcher->reset(input.get());
    int32_t groups = matcher->groupCount();
    while (matcher->find(status) && U_SUCCESS(status)) {
        Match match;
        // Group 0 is the whole match, so the loop runs to `groups` inclusive and stores groups + 1
        // ranges.
        for (int32_t group = 0; group <= groups; ++group) {
            int64_t start = matcher->start64(group, status);
            int64_t end = matcher->end64(group, status);
            // ICU gives -1 for a group that took no part: "(a)|(b)" on "b" leaves group 1 empty
            // and sets group 2 to 0..1.
            if (start < 0 || end < 0)
                match.ranges.emplace_back(std::nullopt);
            else
                match.ranges.emplace_back(
                    String::Range{static_cast<std::size_t>(start), static_cast<std::size_t>(end)});
        }
        result.push_back(std::move(match));
        if (firstOnly)
            break;
    }
    return result;
}

std::vector<NSRegularExpression::Match> NSRegularExpression::matches(std::string_view text) const {
    return find(text, false);
}

std::optional<NSRegularExpression::Match> NSRegularExpression::firstMatch(std::string_view text) const {
    auto found = find(text, true);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::string NSRegularExpression::stringByReplacingMatches(std::string_view text,
                                                          std::string_view templ) const {
    std::string out;
    // Byte offset up to which the text has been dealt with. Replacing "\d" in "a1b" by "<$0>"
    // appends "a", then "<1>", sets this to 2, and the tail adds "b".
    std::size_t copied = 0;
    for (const Match& match : matches(text)) {
        const String::Range& whole = *match.range(0);
        out.append(text.substr(copied, whole.lowerBound - copied));
        for (std::size_t i = 0; i < templ.size(); ++i) {
            char c = templ[i];
            // A backslash makes the next character literal, whatever it is; one at the very end of
            // the template is copied as it stands.
            if (c == '\\' && i + 1 < templ.size()) {
                out += templ[++i];
            } else if (c == '$' && i + 1 < templ.size() && templ[i + 1] >= '0' && templ[i + 1] <= '9') {
                // The longest group number that exists, as ICU reads "$12" with three groups as "$1" "2".
                std::size_t group = static_cast<std::size_t>(templ[++i] - '0');
                // numberOfRanges() counts group 0, so three groups give 4: "$12" stops at group 1
                // because 12 is not below 4, and the "2" is then copied as text.
                while (i + 1 < templ.size() && templ[i + 1] >= '0' && templ[i + 1] <= '9' &&
                       group * 10 + static_cast<std::size_t>(templ[i + 1] - '0') < match.numberOfRanges())
                    group = group * 10 + static_cast<std::size_t>(templ[++i] - '0');
                // A group that does not exist or took no part adds nothing.
                if (group < match.numberOfRanges() && match.range(group)) {
                    const String::Range& range = *match.range(group);
                    out.append(text.substr(range.lowerBound, range.upperBound - range.lowerBound));
                }
            } else {
                out += c;
            }
        }
        copied = whole.upperBound;
    }
    out.append(text.substr(copied));
    return out;
}

} // namespace Foundation

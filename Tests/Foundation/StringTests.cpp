/*
 * Checks the String helpers and NSRegularExpression on UTF-8 text: formatting, case mapping,
 * searching, regular expressions and counting. String::Range holds byte offsets with an exclusive
 * end, while NSRange holds a start and a length in UTF-16 units, so the same text has different
 * numbers in each. Searches respect whole user-visible characters, so a match may not begin or end
 * inside one unless an option loosens the comparison.
 */
#include "Foundation/Error.h"
#include "Foundation/NSRegularExpression.h"
#include "Foundation/String.h"

#include <gtest/gtest.h>

using Foundation::FormatArgument;
using Foundation::NSRange;
using Foundation::String;
using Options = Foundation::String::CompareOptions;

TEST(StringFormat, SubstitutesSafely) {
    struct Case {
        const char* format;
        std::vector<FormatArgument> arguments;
        const char* expected;
    };
    // Inserted text is not scanned again, so "p%@ss%d" comes out as it went in. A missing argument
    // gives nothing, a spare one is ignored, and an unknown specifier is copied through. The l
    // modifier widens hexadecimal output: -1 gives 8 digits with %x and 16 with %lx.
    const Case cases[] = {
        {"Dr. %@, %@", {"Anna", "Family Medicine"}, "Dr. Anna, Family Medicine"},
        {"%2$@ before %1$@", {"one", "two"}, "two before one"},
        {"%@:%@", {"user", "p%@ss%d"}, "user:p%@ss%d"},
        {"%@ and %@", {"only"}, "only and "},
        {"%3$@|%1$@", {"a", "b"}, "|a"},
        {"%@", {"a", "b", "c"}, "a"},
        {"%d items, %ld total", {3, std::int64_t(9000000000)}, "3 items, 9000000000 total"},
        {"#%02X%02X%02x", {255, 8, 171}, "#FF08ab"},
        {"%.1f km", {2.345}, "2.3 km"},
        {"100%% sure", {}, "100% sure"},
        {"%d%%", {50}, "50%"},
        {"%@ is %d", {3.5, "text"}, "3.5 is text"},
        {"%d", {}, ""},
        {"trailing %", {}, "trailing %"},
        {"%y %*d %0$@", {"x"}, "%y %*d %0$@"},
        {"%5@|%-3@|", {"ab", "c"}, "   ab|c  |"},
        {"%x", {-1}, "ffffffff"},
        {"%lx", {-1}, "ffffffffffffffff"},
        {"%c%C", {65, 0x1F44B}, "A👋"},
        {"%999999999d", {1}, nullptr},
    };
    for (const auto& c : cases) {
        std::string result = String::format(c.format, c.arguments);
        // A null expectation marks the huge width, where the exact text is left open but the
        // result must stay within 1024 bytes and not grow to the width asked for.
        if (c.expected)
            EXPECT_EQ(result, c.expected) << c.format;
        else
            EXPECT_LE(result.size(), 1024u) << c.format;
    }
}

TEST(StringCase, CapitalizesWordsBetweenWhitespaceAndMapsFullUnicode) {
    // A new word starts after whitespace and nowhere else, so "Dr.Anna" becomes "Dr.anna", and
    // "(hello)" stays as it is because its first character is a bracket.
    const std::pair<const char*, const char*> capitalized[] = {
        {"ENT", "Ent"},
        {"123 MAIN st", "123 Main St"},
        {"Dr.Anna Berg", "Dr.anna Berg"},
        {"o'NEIL\tfamily\nmedicine  x", "O'neil\tFamily\nMedicine  X"},
        {"élan ÉCOLE", "Élan École"},
        {"(hello) world", "(hello) World"},
        {"", ""},
    };
    for (const auto& [text, expected] : capitalized)
        EXPECT_EQ(String::capitalized(text), expected) << text;
    // Case mapping can change the length of the text, as ß becomes two letters.
    EXPECT_EQ(String::uppercased("straße"), "STRASSE");
    EXPECT_EQ(String::uppercased("istanbul", "tr_TR"), "İSTANBUL");
    // A capital sigma at the end of a word becomes ς and not σ, so the mapping depends on the
    // neighbouring letters.
    EXPECT_EQ(String::lowercased("ΟΔΟΣ"), "οδος");
    EXPECT_EQ(String::capitalized("istanbul", "tr_TR"), "İstanbul");
}

TEST(StringSearch, ComparesWithCanonicalEquivalenceAndOptions) {
    struct Case {
        const char* text;
        const char* target;
        unsigned options;
        bool found;
    };
    // Composed and decomposed é match unless literal is set, but a plain "Cafe" does not match the
    // first part of a decomposed one. The flag case asks for the second half of one flag and the
    // first half of the next, which is no whole character. An empty target is never found.
    const Case cases[] = {
        {"Caf\u00e9 Cardiology", "Cafe\u0301", 0, true},
        {"Cafe\u0301", "Caf\u00e9", 0, true},
        {"Cafe\u0301", "Cafe", 0, false},
        {"Cafe\u0301", "Cafe", Options::diacriticInsensitive, true},
        {"Cafe\u0301", "Caf\u00e9", Options::literal, false},
        {"Pediatrics", "PEDI", 0, false},
        {"Pediatrics", "PEDI", Options::caseInsensitive, true},
        {"ÉCOLE", "ecole", Options::caseInsensitive | Options::diacriticInsensitive, true},
        {"Straße", "STRASSE", Options::caseInsensitive, true},
        {"🇺🇸🇫🇷", "🇸🇫", 0, false},
        {"abc", "", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(String::contains(c.text, c.target, c.options), c.found) << c.text << " / " << c.target;
    // The range measures the text searched, not the target: two bytes come before the match, then
    // four letters and a two-byte accent end it at 8.
    EXPECT_EQ(String::range("a Cafe\u0301 b", "caf\u00e9", Options::caseInsensitive), (String::Range{2, 8}));
    EXPECT_EQ(String::replacingOccurrences("e\u0301 and \u00e9 and e", "\u00e9", "E"), "E and E and e");
    EXPECT_EQ(String::replacingOccurrences("a.b.c", ".", "::"), "a::b::c");
    // Empty pieces and spaces are kept, and an empty text still gives one empty piece.
    EXPECT_EQ(String::components("a, b,, c", ","), (std::vector<std::string>{"a", " b", "", " c"}));
    EXPECT_EQ(String::components("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(String::trimmingWhitespacesAndNewlines(" \t\u00a0note\n\u2028"), "note");
    // The newline stops the trimming at the end, so just the space after it goes.
    EXPECT_EQ(String::trimmingWhitespaces(" note\n "), "note\n");
}

TEST(StringRegex, MatchesAndReplacesWithTemplates) {
    // The pattern needs at least seven digits in a row, so "123456" and the dashed number stay
    // unchanged. The last group takes all remaining digits, which is why an eleventh one stays
    // attached.
    const std::pair<const char*, const char*> phones[] = {
        {"5551234567", "(555) 123-4567"},
        {"55512345678", "(555) 123-45678"},
        {"555-123-4567", "555-123-4567"},
        {"call 5551234567 or 5559876543", "call (555) 123-4567 or (555) 987-6543"},
        {"123456", "123456"},
    };
    for (const auto& [text, expected] : phones)
        EXPECT_EQ(String::replacingOccurrences(text, R"((\d{3})(\d{3})(\d+))", "($1) $2-$3",
                                               Options::regularExpression),
                  expected);
    Foundation::NSRegularExpression expression(R"((é+)(x)?)");
    auto matches = expression.matches("aéé b é");
    ASSERT_EQ(matches.size(), 2u);
    // Each é takes two bytes, so the two after the "a" cover bytes 1 to 5.
    EXPECT_EQ(matches[0].range(1), (String::Range{1, 5}));
    EXPECT_EQ(matches[0].range(2), std::nullopt);
    // An escaped dollar is literal, $1 inserts the first group and $9, which the pattern does not
    // have, inserts nothing.
    EXPECT_EQ(expression.stringByReplacingMatches("é", R"(\$1=[$1]$9)"), "$1=[é]");
    EXPECT_THROW(Foundation::NSRegularExpression("(unclosed"), Foundation::Error);
}

TEST(StringUnicode, CountsGraphemesAndConvertsRanges) {
    // Counts what a reader sees as one character. The long line has five such characters and four
    // spaces, hence 9.
    const std::pair<const char*, std::size_t> counts[] = {
        {"", 0},
        {"abc", 3},
        {"e\u0301", 1},
        {"👋🏽", 1},
        {"🇺🇸", 1},
        {"👨‍👩‍👧", 1},
        {"e\u0301 👋🏽 🇺🇸 👨‍👩‍👧 a", 9},
        {"\r\n", 1},
    };
    for (const auto& [text, n] : counts)
        EXPECT_EQ(String::count(text), n) << text;
    EXPECT_EQ(String::utf16Count("a👋é"), 4u);
    EXPECT_TRUE(String::isValidUTF8("a👋é"));
    for (const char* bad : {"\xC3\x28", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "abc\xE2\x82"})
        EXPECT_FALSE(String::isValidUTF8(bad));
    const std::string text = "a👋é!"; // bytes: a=0, 👋=1..5, é=5..7, !=7
    // In UTF-16 units a is 0, 👋 is 1 and 2, é is 3 and ! is 4. So {3, 2} covers é and !, bytes 5
    // to 8, while {2, 1} starts inside the pair for 👋 and has no byte range.
    EXPECT_EQ(String::range(text, NSRange{1, 2}), (String::Range{1, 5}));
    EXPECT_EQ(String::range(text, NSRange{3, 2}), (String::Range{5, 8}));
    EXPECT_EQ(String::range(text, NSRange{5, 0}), (String::Range{8, 8}));
    EXPECT_EQ(String::range(text, NSRange{2, 1}), std::nullopt);
    EXPECT_EQ(String::range(text, NSRange{0, 6}), std::nullopt);
    EXPECT_EQ(String::range(text, NSRange{}), std::nullopt);
    // Bytes 1 to 7 hold 👋 and é, which is three units from unit 1. A range that cuts a character
    // or runs past the 8 bytes gives a default NSRange, which itself converts to no range.
    EXPECT_EQ(String::nsRange(text, String::Range{1, 7}), (NSRange{1, 3}));
    EXPECT_EQ(String::nsRange(text, String::Range{2, 5}), (NSRange{}));
    EXPECT_EQ(String::nsRange(text, String::Range{0, 9}), (NSRange{}));
}

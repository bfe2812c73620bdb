/*
 * Checks the StringsTable parser, which turns the bytes of a strings file into a map from key to
 * text. Input is UTF-8, with or without a byte order mark, or UTF-16 with a mark in either byte
 * order. Any fault ends the parse with a StringsTableError that carries a line number, so no
 * partial table comes back.
 */
#include "Foundation/StringsTable.h"

#include <gtest/gtest.h>

using namespace Foundation;
using Table = std::map<std::string, std::string>;

namespace {

Table parse(std::string_view text) {
    return StringsTable::parse(Data(text));
}

// Writes the mark and then the units in the chosen order: ü, 0x00FC, becomes 00 FC in big-endian
// and FC 00 in little-endian. Surrogates pass unchecked, which the broken-text test relies on.
Data utf16(std::u16string_view text, bool bigEndian) {
    std::vector<std::uint8_t> bytes =
        bigEndian ? std::vector<std::uint8_t>{0xFE, 0xFF} : std::vector<std::uint8_t>{0xFF, 0xFE};
    for (char16_t unit : text) {
        const auto high = static_cast<std::uint8_t>(unit >> 8), low = static_cast<std::uint8_t>(unit & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return Data(std::move(bytes));
}

} // namespace

TEST(StringsTable, ParsesEntriesEscapesAndComments) {
    struct Case {
        const char* text;
        Table expected;
    };
    // A later duplicate replaces the earlier entry, and a key without a value stands for itself.
    // Comment marks and line breaks inside quotes are plain text. Two \U escapes that form a
    // surrogate pair join into one character.
    const Case cases[] = {
        {"", {}},
        {"/* only a comment */\n// and another\n", {}},
        {"\"A\" = \"a\";\n\"B\"=\"b\";", {{"A", "a"}, {"B", "b"}}},
        {"/* Title */\n\"TITLE\" = \"Book \\\"now\\\"\"; // trailing", {{"TITLE", "Book \"now\""}}},
        {"\"K\" = \"a\\\\b\\nc\\td\\r\";", {{"K", "a\\b\nc\td\r"}}},
        {"\"K\" = \"caf\\U00e9 \\U2014 \\UD83D\\UDE00\";", {{"K", "caf\u00e9 \u2014 \U0001F600"}}},
        {"\"K\" = \"\\'single\\' \\%\";", {{"K", "'single' %"}}},
        {"\"K\" = \"caf\u00e9\";", {{"K", "caf\u00e9"}}},
        {"\xEF\xBB\xBF\"K\" = \"v\";", {{"K", "v"}}},
        {"\"K\" = \"first\";\n\"K\" = \"second\";", {{"K", "second"}}},
        {"\"SAME\";", {{"SAME", "SAME"}}},
        {"unquoted_key = value.1;", {{"unquoted_key", "value.1"}}},
        {"\"Multi\nline\" = \"/* not a comment */ // nor this\";",
         {{"Multi\nline", "/* not a comment */ // nor this"}}},
        {"\"%@ of %d\" = \"%1$@ von %2$d\";", {{"%@ of %d", "%1$@ von %2$d"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.text), c.expected) << c.text;
    }
}

TEST(StringsTable, ReadsUTF16WithEitherByteOrderMark) {
    // The emoji lies outside the 16-bit range, so both byte orders must also carry a surrogate
    // pair correctly.
    const std::u16string text = u"/* c */\n\"GREETING\" = \"Gr\u00fc\u00dfe \U0001F44B\";\n";
    for (bool bigEndian : {false, true}) {
        EXPECT_EQ(StringsTable::parse(utf16(text, bigEndian)),
                  (Table{{"GREETING", "Gr\u00fc\u00dfe \U0001F44B"}}));
    }
}

TEST(StringsTable, FaultsAreErrorsWithTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"\"A\" = \"a\";\n\"B\" = \"b\"\n\"C\" = \"c\";", 3, "expected ';' after an entry"},
        {"\"A\" = \"a\"", 1, "expected ';' at the end of the file"},
        {"\"A\" = ;", 1, "expected a value after '='"},
        {"\n\n\"A\" = \"never closed;\n", 3, "unterminated string"},
        {"\"A\" = \"a\";\n/* open", 2, "unterminated comment"},
        {"= \"a\";", 1, "expected a key"},
        {"\"A\" = \"\\U12\";", 1, "\\U escape needs four hexadecimal digits"},
        {"\"A\" = \"\\UD83D\";", 1, "unpaired surrogate in \\U escape"},
        {"\"A\" = \"a\";\n\"B\" = \"\xC3\x28\";", 2, "text is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        try {
            parse(c.text);
            // Reached when parse returns normally; ADD_FAILURE records that and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const StringsTableError& error) {
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_EQ(std::string(error.what()), "line " + std::to_string(c.line) + ": " + c.message)
                << c.text;
        }
    }
}

TEST(StringsTable, RejectsBrokenUTF16) {
    // The mark is followed by a single byte, which is half a UTF-16 unit.
    EXPECT_THROW(StringsTable::parse(Data(std::vector<std::uint8_t>{0xFF, 0xFE, 0x22})), StringsTableError);
    EXPECT_THROW(StringsTable::parse(utf16(u"\"A\" = \"\xD800\";", false)), StringsTableError);
}

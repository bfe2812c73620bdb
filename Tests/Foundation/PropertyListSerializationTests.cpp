/*
 * Checks that PropertyListSerialization reads XML and binary property lists into the same value
 * tree and reports bad input as PropertyListError. Most tests wrap a short XML body with xmlPlist
 * and pass it to parse, which goes through Data as file bytes would; the rest use fixture files,
 * hand-built bytes or a path that does not exist. The malformed cases matter most, since a lenient
 * reader would return a tree that looks right but is not.
 */
#include "Foundation/PropertyListSerialization.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace Foundation;
using Dictionary = PropertyListValue::Dictionary;
using Array = PropertyListValue::Array;

namespace {

std::filesystem::path fixture(const std::string& name) {
    return TestSupport::sourceDirectory() / "Tests/Foundation/fixtures" / name;
}

PropertyListValue parse(std::string_view text) {
    return PropertyListSerialization::propertyList(Data(text));
}

// The body goes in unescaped, so callers can pass broken markup, but must write entities
// themselves where they want valid text.
std::string xmlPlist(std::string_view body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + std::string(body) + "</plist>";
}

} // namespace

class PropertyListFormats : public ::testing::TestWithParam<const char*> {};

// Runs once for each fixture against one expected tree, so the XML and binary files must hold the
// same content and be changed together.
TEST_P(PropertyListFormats, ReadsEveryValueKind) {
    auto root = PropertyListSerialization::propertyList(fixture(GetParam()));
    // The date lies 86400 seconds after the reference date, 1 January 2001 UTC, so it is midnight
    // on 2 January.
    auto expected = Dictionary{
        {"CFBundleIdentifier", "com.vantra.Sample"},
        {"name", "Caf\u00e9 & Bar"},
        {"count", -5},
        {"ratio", 1.5},
        {"enabled", true},
        {"disabled", false},
        {"created", Date::fromTimeIntervalSinceReferenceDate(86400)},
        {"blob", Data(std::vector<std::uint8_t>{0, 1, 2, 255})},
        {"list", Array{"a", 2, Dictionary{{"nested", "yes"}}}},
    };
    EXPECT_EQ(root, PropertyListValue(expected));
}

INSTANTIATE_TEST_SUITE_P(XMLAndBinary, PropertyListFormats,
                         ::testing::Values("sample.plist", "sample-binary.plist"));

TEST(PropertyListSerialization, MalformedInputIsAnError) {
    const std::string cases[] = {
        "",
        "not a plist",
        "bplist00\x01\x02",
        xmlPlist("<dict><key>a</key><string>unclosed</dict>"),
        // libplist alone would read each of these as a plausible but wrong tree.
        xmlPlist("<dict><key>a</key><string>1</string><key>b</key></dict>"),
        xmlPlist("<dict><string>1</string><key>b</key><true/></dict>"),
        xmlPlist("<array><key>b</key></array>"),
        xmlPlist("<integer>abc</integer>"),
        xmlPlist("<integer>99999999999999999999</integer>"),
        xmlPlist("<real>1.5x</real>"),
        xmlPlist("<date>garbage</date>"),
        xmlPlist("<date>2001-02-30T00:00:00Z</date>"),
        xmlPlist("<data>!!!</data>"),
        xmlPlist("<true>yes</true>"),
        xmlPlist("<string>a</string><string>b</string>"),
        xmlPlist("<string>a &bogus; b</string>"),
        xmlPlist("<color>red</color>"),
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"y\">]><plist><string>&x;</string></plist>",
    };
    for (const auto& text : cases) {
        // The exact type matters: another exception fails the test just as a returned tree does.
        EXPECT_THROW(parse(text), PropertyListError) << text;
    }
}

// The XML literal is passed with its length because a plain C string would end at the NUL. The 20
// bytes are 8 for the opening tag, 3 for the content and 9 for the closing tag.
TEST(PropertyListSerialization, NULBytesAreErrorsNotAborts) {
    // libplist asserts on a string or dictionary key holding a NUL byte.
    EXPECT_THROW(parse(xmlPlist(std::string("<string>a\0b</string>", 20))), PropertyListError);
    // The offsets follow from the sizes: 8 header bytes, then 3 for the dictionary and 7 for the
    // key, give 8, 11 and 18. The offset list itself starts at 19, the last number in the trailer,
    // so a change of length must be carried into both.
    std::vector<std::uint8_t> binary{
        'b',  'p', 'l', 'i', 's', 't', '0', '0', 0xD1, 1, 2, // dictionary: key object 1, value object 2
        0x63, 0,   'a', 0,   0,   0,   'b',                  // the key "a\0b" in UTF-16
        0x09,                                                // true
        8,    11,  18,                                       // offsets of the three objects
    };
    const std::uint8_t trailer[32] = {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 3,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 19};
    binary.insert(binary.end(), std::begin(trailer), std::end(trailer));
    EXPECT_THROW(PropertyListSerialization::propertyList(Data(binary)), PropertyListError);
}

TEST(PropertyListSerialization, XMLErrorsNameTheLine) {
    try {
        parse(
            "<?xml version=\"1.0\"?>\n<plist>\n<dict>\n<key>a</key>\n<integer>x</integer>\n</dict></plist>");
        FAIL();
    } catch (const PropertyListError& error) {
        EXPECT_STREQ(error.what(), "line 5: <integer> does not hold an integer");
    }
}

TEST(PropertyListSerialization, AcceptsTheXMLForms) {
    // CDATA keeps its markup as text, character references work in decimal and hexadecimal, and an
    // integer may be hexadecimal with spaces around it, so " 0x10 " reads as 16.
    EXPECT_EQ(parse(xmlPlist("<!-- c --><dict><key>k</key><string><![CDATA[<a>]]> &lt;&#233;&#x41;</string>"
                             "<key>e</key><dict/><key>h</key><integer> 0x10 </integer></dict>")),
              PropertyListValue(Dictionary{{"k", "<a> <\u00e9A"}, {"e", Dictionary{}}, {"h", 16}}));
}

// The 400 arrays are properly closed, so depth is the one thing left to object to.
TEST(PropertyListSerialization, DeepNestingIsRejected) {
    std::string body;
    for (int i = 0; i < 400; ++i)
        body += "<array>";
    for (int i = 0; i < 400; ++i)
        body += "</array>";
    EXPECT_THROW(parse(xmlPlist(body)), PropertyListError);
}

TEST(PropertyListSerialization, FileErrorsNameTheFile) {
    try {
        PropertyListSerialization::propertyList(std::filesystem::path("/nonexistent/Info.plist"));
        FAIL();
    } catch (const PropertyListError& error) {
        // Looks for the path inside the message, leaving the rest of the wording free to change.
        EXPECT_NE(std::string(error.what()).find("/nonexistent/Info.plist"), std::string::npos);
    }
}

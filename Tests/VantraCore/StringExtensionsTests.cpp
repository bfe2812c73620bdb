/*
 * Exercises the string and sequence helpers on literal values. Phone numbers are rewritten inside
 * longer text, numbers are parsed by the rules of the current locale, URLs are split into
 * components, and duplicates are dropped while the order stays. Input that cannot be read gives an
 * empty optional rather than an exception.
 */
#include "Foundation/Locale.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"
#include "VantraCore/Utilities/Extensions/StringExtensions.h"

#include <gtest/gtest.h>

using namespace VantraCore;

TEST(StringExtensionsTest, PhoneNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {"6175550123", "(617) 555-0123"},
        {"16175550123", "(161) 755-50123"}, // the last group takes the rest of the run
        {"617-555-0123", "617-555-0123"},   // already written with separators
        {"Call 6175550123 or 6175550199", "Call (617) 555-0123 or (617) 555-0199"},
        {"555012", "555012"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(toPhoneNumber(text), expected) << text;
}

TEST(StringExtensionsTest, NumbersInTheDevicesLocale) {
    EXPECT_EQ(toDouble("-71.0589"), -71.0589);
    // The whole text has to be a number: one trailing letter gives nullopt, not 42.36.
    EXPECT_EQ(toDouble("42.36a"), std::nullopt);
    EXPECT_EQ(toDouble(""), std::nullopt);
    Foundation::ScopedLocaleOverride german{Foundation::Locale("de_DE")};
    // With de_DE in force the comma is the decimal separator.
    EXPECT_EQ(toDouble("42,5"), 42.5);
}

TEST(StringExtensionsTest, URLComponents) {
    auto components = urlComponents("https://127.0.0.4:9443/fhir/locations?name=a");
    ASSERT_TRUE(components);
    EXPECT_EQ(components->host(), "127.0.0.4");
    EXPECT_EQ(components->path(), "/fhir/locations");
    EXPECT_FALSE(urlComponents(""));
    EXPECT_FALSE(urlComponents("not a url"));
}

TEST(StringExtensionsTest, UniqueKeepsFirstOccurrences) {
    EXPECT_EQ(unique(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(unique(std::vector<std::string>{}), std::vector<std::string>{});
}

/*
 * Checks how enum cases become visible texts, accessibility labels, automation identifiers and
 * image names. Each enum's RawValues specialization gives the key, and a conformance flag opts it
 * in to its kind of lookup. Table lookups run either against temporary tables in a ScopedBundle
 * or, where none is set up, against the shipped ones. The last test reads the shipped tables as
 * plain text, because a lookup cannot reveal a duplicate key.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/Localizable.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace VantraCore;
using CoreTestSupport::ScopedBundle;

namespace {

enum class Texts { schedule, missing };
enum class Labels { shared, direct, missing };
enum class AutomationControl { headerTitleLabel };

} // namespace

template <> struct VantraCore::RawValues<Texts> {
    static constexpr std::pair<Texts, std::string_view> cases[] = {{Texts::schedule, "SCHEDULE_APPOINTMENT"},
                                                                   {Texts::missing, "Not_In_Table"}};
};
// This specialization must be declared before the first use that would instantiate the primary
// template for Texts, so it stands above the tests.
template <> inline constexpr bool VantraCore::conformsToLocalizable<Texts> = true;

template <> struct VantraCore::RawValues<Labels> {
    static constexpr std::pair<Labels, std::string_view> cases[] = {
        {Labels::shared, "SHARED_AL"}, {Labels::direct, "DIRECT_AL"}, {Labels::missing, "MISSING_AL"}};
};
template <> inline constexpr bool VantraCore::conformsToLocalizableAccessibility<Labels> = true;

template <> struct VantraCore::RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::headerTitleLabel, "headerTitleLabel"}};
};
template <>
inline constexpr bool VantraCore::conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

TEST(LocalizationTest, TextsComeFromTheResourceBundlesDefaultTable) {
    ScopedBundle module(ScopedBundle::Role::module, {},
                        {{"Localizable", "\"SCHEDULE_APPOINTMENT\" = \"Schedule appointment\";\n"}});
    ScopedBundle main(ScopedBundle::Role::main, {},
                      {{"Localizable", "\"Not_In_Table\" = \"from the main bundle\";\n"}});
    EXPECT_EQ(localized(Texts::schedule), "Schedule appointment");
    EXPECT_EQ(localized(Texts::missing), "Not_In_Table"); // the main bundle is not consulted
}

TEST(LocalizationTest, AccessibilityTextsAreLookedUpInTwoSteps) {
    // SHARED_AL gives LOCATION_AL in the first table, and that key gives "Appointment location" in
    // the second. DIRECT_AL is only in the second table, so it arrives there unchanged.
    ScopedBundle module(ScopedBundle::Role::module, {},
                        {{"Localizable", "\"SHARED_AL\" = \"LOCATION_AL\";\n"},
                         {"LocalizableAccessibility", "\"LOCATION_AL\" = \"Appointment location\";\n"
                                                      "\"DIRECT_AL\" = \"Direct label\";\n"}});
    struct Case {
        Labels key;
        std::string expected;
    };
    const Case cases[] = {
        {Labels::shared, "Appointment location"}, // default table's text is the second key
        {Labels::direct, "Direct label"},         // missing from the default table: the key passes on
        {Labels::missing, "MISSING_AL"},          // in neither table
    };
    for (const auto& c : cases)
        EXPECT_EQ(localized(c.key), c.expected) << rawValue(c.key);
    // The first step's text is kept when the second table lacks it.
    EXPECT_EQ(localizedAccessibility("SHARED_AL"), "Appointment location");
    // This module bundle takes over while the first one is still alive. It has no accessibility
    // table, so the second step finds nothing for "Only text".
    ScopedBundle other(ScopedBundle::Role::module, {}, {{"Localizable", "\"SHARED_AL\" = \"Only text\";\n"}});
    EXPECT_EQ(localized(Labels::shared), "Only text");
}

TEST(LocalizationTest, AccessibilityIdentifierIsRawValueDashSuffix) {
    struct Case {
        // No suffix and an empty suffix differ: nullopt leaves the raw value alone, while an empty
        // string still adds the dash.
        std::optional<std::string> suffix;
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, "headerTitleLabel"},
        {"3", "headerTitleLabel-3"},
        {"", "headerTitleLabel-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accessibilityIdentifier(AutomationControl::headerTitleLabel, c.suffix), c.expected);
}

TEST(LocalizationTest, ShippedTablesHoldTheEnvironmentNames) {
    // No temporary bundle is active here, so the names come from the app's own tables. Note that
    // stage is shown as "Test".
    EXPECT_EQ(display(Environment::prod), "Production");
    EXPECT_EQ(display(Environment::dev), "Development");
    EXPECT_EQ(display(Environment::stage), "Test");
    EXPECT_EQ(localizedAccessibility("NO_SUCH_KEY_AL"), "NO_SUCH_KEY_AL");
}

TEST(LocalizationTest, ImagesAreLookedUpInTheMainBundleFirst) {
    ScopedBundle main(ScopedBundle::Role::main, {});
    ScopedBundle module(ScopedBundle::Role::module, {});
    // Comparing vectors checks the order as well as the content, and the order decides which
    // bundle's picture wins.
    EXPECT_EQ(imageAssetBundles(), (std::vector<std::filesystem::path>{main.path(), module.path()}));
    EXPECT_EQ(fromRawValue<CommonAppImages>("checked"), CommonAppImages::checked);
    // Raw values match by exact case, so a capital letter gives nullopt.
    EXPECT_EQ(fromRawValue<CommonAppImages>("Checked"), std::nullopt);
    EXPECT_EQ(allCases<CommonAppImages>().size(), 10u);
}

// A key written twice silently takes its last text, so a screen that added its own copy of a
// shared key would change (or lose) another screen's text.
TEST(LocalizationTest, TheAppsTablesDefineEachKeyOnce) {
    const auto folder = TestSupport::sourceDirectory() / "Resources/VantraCore_VantraCore/en.lproj";
    for (const char* table : {"Localizable.strings", "LocalizableAccessibility.strings"}) {
        std::ifstream in(folder / table);
        // A file that did not open would yield no lines and pass unchecked, so the test stops
        // here.
        ASSERT_TRUE(in) << table;
        std::map<std::string, int> lineOfKey;
        std::string line;
        // The number rises in the loop header, so skipped lines count too and reported numbers
        // match the file.
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line.front() != '"')
                continue;
            // For a line that starts with "OK", the closing quote is at index 3, so the length is
            // 3 - 1 = 2 and the key is OK.
            const std::string key = line.substr(1, line.find('"', 1) - 1);
            // emplace leaves an existing entry untouched, so a repeat is reported together with
            // the line where the key first appeared.
            const auto [it, added] = lineOfKey.emplace(key, number);
            EXPECT_TRUE(added) << table << ": " << key << " on lines " << it->second << " and " << number;
        }
    }
}

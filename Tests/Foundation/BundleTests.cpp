/*
 * Checks how a Bundle reads its Info.plist, looks up localised strings, finds resource files and
 * locates the module's own bundle. Most tests share a fixture bundle from the source tree and
 * steer lookups through the preferred languages, which are static state that TearDown resets.
 * Lookups follow those languages at call time, so one bundle can be tried under several. The
 * ResourceBundle tests steer the search through an environment variable instead.
 */
#include "Foundation/Bundle.h"

#include "Foundation/Testing/LogCapture.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Foundation;

namespace {

std::filesystem::path fixtures() {
    return TestSupport::sourceDirectory() / "Tests/Foundation/fixtures";
}

class BundleTest : public ::testing::Test {
protected:
    std::shared_ptr<Bundle> bundle = std::make_shared<Bundle>(fixtures() / "TestBundle");
    // Passing nullopt drops the pinned list, which would otherwise carry over into tests that run
    // later in the same process.
    void TearDown() override { Bundle::setPreferredLanguages(std::nullopt); }
};

// Points $VANTRA_RESOURCES at a folder for the lifetime of the object.
class ScopedResources {
public:
    // The final 1 tells setenv to replace a value that is already set.
    explicit ScopedResources(const std::filesystem::path& folder) {
        ::setenv("VANTRA_RESOURCES", folder.c_str(), 1);
    }
    ~ScopedResources() { ::unsetenv("VANTRA_RESOURCES"); }
};

} // namespace

TEST_F(BundleTest, ReadsInfoPlist) {
    EXPECT_EQ(bundle->bundleIdentifier(), "com.vantra.TestBundle");
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("environment"), PropertyListValue("dev"));
    EXPECT_FALSE(bundle->objectForInfoDictionaryKey("CFBundleShortVersionString"));

    // The Config folder supplies no info dictionary. Such a bundle can still be constructed and
    // answers with empty results instead of an error.
    Bundle empty(fixtures() / "TestBundle" / "Config");
    EXPECT_TRUE(empty.infoDictionary().empty());
    EXPECT_FALSE(empty.bundleIdentifier());
}

TEST_F(BundleTest, LocalizedStringFallbackRules) {
    struct Case {
        std::vector<std::string> languages;
        std::string key, value;
        std::optional<std::string> table;
        std::string expected;
    };
    // The order is: preferred languages in turn, the development language, the given value, the
    // key. With {"ja", "de"} there is no Japanese text, so German answers; with "ja" alone English
    // does. The last row names a table that exists if the path is followed, so getting the key
    // back shows that names with path parts are refused.
    const Case cases[] = {
        {{"en"}, "SCHEDULE_APPOINTMENT", "", std::nullopt, "Schedule appointment"},
        {{"de-DE"},
         "SCHEDULE_APPOINTMENT",
         "",
         std::nullopt,
         "Termin vereinbaren"}, // UTF-16 table, region dropped
        {{"ja", "de"}, "SCHEDULE_APPOINTMENT", "", std::nullopt, "Termin vereinbaren"},
        {{"ja"}, "SCHEDULE_APPOINTMENT", "", std::nullopt, "Schedule appointment"}, // development language
        {{}, "SCHEDULE_APPOINTMENT", "", "", "Schedule appointment"},     // empty table name = default
        {{"de"}, "ONLY_IN_ENGLISH", "", std::nullopt, "Only in English"}, // missing from the translation
        {{"en"}, "NOT_THERE", "", std::nullopt, "NOT_THERE"},
        {{"en"}, "NOT_THERE", "Fallback", std::nullopt, "Fallback"},
        {{"en"}, "Location", "", "LocalizableAccessibility", "Appointment location"},
        {{"en"}, "SCHEDULE_APPOINTMENT", "", "NoSuchTable", "SCHEDULE_APPOINTMENT"},
        {{"en"}, "SCHEDULE_APPOINTMENT", "", "../en.lproj/Localizable", "SCHEDULE_APPOINTMENT"},
    };
    for (const auto& c : cases) {
        Bundle::setPreferredLanguages(c.languages);
        EXPECT_EQ(bundle->localizedString(c.key, c.value, c.table), c.expected)
            << c.key << " " << c.table.value_or("-");
    }
}

TEST_F(BundleTest, AccessibilityTextsAreLookedUpWithTheFirstResult) {
    Bundle::setPreferredLanguages(std::vector<std::string>{"en"});
    // The text found first serves as the key in the second table, as "Location" does in the cases
    // above. Looking up the original key there would skip a step.
    auto first = bundle->localizedString("SECTION_APPOINTMENT_LOCATION_AL");
    EXPECT_EQ(bundle->localizedString(first, "", "LocalizableAccessibility"), "Appointment location");
    EXPECT_EQ(NSLocalizedString("SCHEDULE_APPOINTMENT", std::nullopt, bundle, "", "home title"),
              "Schedule appointment");
}

TEST_F(BundleTest, ABrokenTableIsReportedOnceAndNotUsed) {
    Bundle::setPreferredLanguages(std::vector<std::string>{"fr"});
    // Capturing must start before the first lookup, since that is when the French table is loaded
    // and its error is printed.
    testing::internal::CaptureStderr();
    EXPECT_EQ(bundle->localizedString("SCHEDULE_APPOINTMENT"), "Schedule appointment");
    // The second lookup meets the broken table again, which gives a repeated report the chance to
    // show up.
    EXPECT_EQ(bundle->localizedString("AFTER"), "AFTER");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("fr.lproj/Localizable.strings: line 3: expected ';' after an entry"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("line 3", log.find("line 3") + 1), std::string::npos) << "reported twice: " << log;
}

TEST_F(BundleTest, FindsResourcesInSubfoldersAndLocalisations) {
    Bundle::setPreferredLanguages(std::vector<std::string>{"de"});
    const auto root = fixtures() / "TestBundle";
    // The extension may come with or without its dot, or as part of the name.
    EXPECT_EQ(bundle->path("sample", "json"), root / "sample.json");
    EXPECT_EQ(bundle->path("sample", ".json"), root / "sample.json");
    EXPECT_EQ(bundle->path("sample.json"), root / "sample.json");
    EXPECT_EQ(bundle->path("settings", "json", "Config"), root / "Config/settings.json");
    EXPECT_EQ(bundle->path("only-german", "txt"), root / "de.lproj/only-german.txt");
    EXPECT_EQ(bundle->url("settings", "json", "Config")->path(), (root / "Config/settings.json").string());
    EXPECT_TRUE(bundle->url("settings", "json", "Config")->isFileURL());
    // Subfolders are not searched unless named: settings.json lies in Config and is not found from
    // the root.
    EXPECT_FALSE(bundle->url("settings", "json"));
    EXPECT_FALSE(bundle->path("settings", "json"));
    // This path leads back to the existing sample.json, so the empty result comes from refusing
    // "..", not from a missing file.
    EXPECT_FALSE(bundle->path("../TestBundle/sample", "json"));
    // Joining a path with an absolute one discards the left side, so a plain join would look in
    // /etc itself.
    EXPECT_FALSE(bundle->path("passwd", "", "/etc"));
    Bundle::setPreferredLanguages(std::vector<std::string>{"en"});
    // The file exists in de.lproj alone, and the development language does not have it either. The
    // list below is sorted and does not depend on the preferred languages.
    EXPECT_FALSE(bundle->path("only-german", "txt"));
    EXPECT_EQ(bundle->localizations(), (std::vector<std::string>{"de", "en", "fr"}));
}

TEST(ResourceBundle, FoundFromTheBuildTreeOrTheOverride) {
    // With the variable unset, the search ends at the built bundle.
    auto found = Bundle::findModule();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bundleIdentifier(), "com.vantra.VantraCore");
    EXPECT_EQ(found->objectForInfoDictionaryKey("CFBundleShortVersionString"), PropertyListValue("1.2"));

    TestSupport::TemporaryDirectory folder("resources");
    std::filesystem::create_directory_symlink(fixtures() / "TestBundle",
                                              folder.path() / Bundle::resourceBundleName);
    // Declared after the folder, so the variable is unset before the folder is removed. The next
    // call already sees it, which means findModule searches anew on each call.
    ScopedResources scope(folder.path());
    EXPECT_EQ(Bundle::findModule()->bundleIdentifier(), "com.vantra.TestBundle");
}

TEST(ResourceBundleDeathTest, MissingBundleStopsWithAClearMessage) {
    // In this style the child process runs the test again from the top, so the variable and the
    // empty folder are set up there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestSupport::TemporaryDirectory empty("resources");
    ScopedResources scope(empty.path());
    // The override replaces the usual search: an empty folder gives no bundle, even though the
    // build tree has one.
    EXPECT_FALSE(Bundle::findModule());
    // Clears a module that may already be held, so that module() has to search and reach the fatal
    // message.
    Bundle::setModule(nullptr);
    EXPECT_DEATH(Bundle::module(),
                 "could not load the resource bundle VantraCore_VantraCore \\(looked in .*resources");
}

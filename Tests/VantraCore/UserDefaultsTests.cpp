/*
 * Checks settings kept in user defaults: typed values, arrays of encoded items and the feature
 * flags with their fallback. The fixture gives each test scoped defaults; some helpers take that
 * object as an argument, while the feature functions take none and still have to see what was
 * stored in it. Unreadable stored data leads to a default or a shorter list, not to an error.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "VantraCore/Main/FeatureFlags/AppFeature.h"
#include "VantraCore/Main/FeatureFlags/AppFeatureDetails.h"
#include "VantraCore/Utilities/Storage/UserDefaultsExtensions.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using Foundation::Data;
using Foundation::PropertyListValue;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    // Declared before the reference below, which is initialised from it; members are built in this
    // order.
    CoreTestSupport::ScopedDefaults scoped;
    Foundation::UserDefaults& defaults = scoped.defaults();
};

} // namespace

TEST_F(UserDefaultsTest, NothingStored) {
    EXPECT_FALSE(hasRunBefore(defaults));
    EXPECT_EQ(environment(defaults), std::nullopt);
    EXPECT_EQ(appFeatureEntity(defaults), std::nullopt);
    EXPECT_TRUE(getCodableArray<int>(defaults, "list").empty());
}

TEST_F(UserDefaultsTest, TypedSettingsRoundTrip) {
    setHasRunBefore(defaults, true);
    setEnvironment(defaults, "dev");
    const AppFeatureEntity flags(false, true, false);
    setAppFeatureEntity(defaults, flags);

    // Read back through a second instance on the same file: the values were written out.
    Foundation::UserDefaults reread(defaults.file());
    EXPECT_TRUE(hasRunBefore(reread));
    EXPECT_EQ(environment(reread), "dev");
    EXPECT_EQ(appFeatureEntity(reread), flags);
    // Compares the exact bytes, so the member order and the absence of blanks are part of the
    // stored format.
    EXPECT_EQ(reread.dataForKey("appFeatureEntity"),
              Data(R"({"isPaymentEnabled":false,"isLabTestEnabled":true,"isMedicationEnabled":false})"));

    // Clearing the environment removes the key itself, unlike the feature record below.
    setEnvironment(defaults, std::nullopt);
    EXPECT_EQ(defaults.objectForKey("environment"), std::nullopt);
    setAppFeatureEntity(defaults, std::nullopt); // stores the literal null, which reads as none
    EXPECT_EQ(defaults.dataForKey("appFeatureEntity"), Data("null"));
    EXPECT_EQ(appFeatureEntity(defaults), std::nullopt);
}

TEST_F(UserDefaultsTest, CodableArraysSkipItemsThatDoNotDecode) {
    saveCodableArray(defaults, std::vector<int>{1, 2, 3}, "list");
    EXPECT_EQ(getCodableArray<int>(defaults, "list"), (std::vector<int>{1, 2, 3}));

    // The middle item is valid JSON but a string, so it is skipped as an int and its neighbours
    // survive.
    defaults.set(PropertyListValue(PropertyListValue::Array{Data("1"), Data("\"two\""), Data("3")}), "list");
    EXPECT_EQ(getCodableArray<int>(defaults, "list"), (std::vector<int>{1, 3}));
    // Here the middle item is not Data at all. That spoils the array as a whole: the result is
    // empty, not {1, 3}.
    defaults.set(PropertyListValue(PropertyListValue::Array{Data("1"), "text", Data("3")}), "list");
    EXPECT_TRUE(getCodableArray<int>(defaults, "list").empty());
}

TEST_F(UserDefaultsTest, FeaturesAreEnabledUnlessAReadableRecordSaysOtherwise) {
    struct Case {
        const char* name;
        // The raw value under the key, nullopt for none, so that rows can hold data no typed
        // setter would write.
        std::optional<PropertyListValue> stored;
        bool payment, labTest, medication;
    };
    // The fallback covers the record as a whole. With one member missing, the false values of the
    // other two are ignored as well and all three features count as enabled; only the last row,
    // complete and well typed, switches anything off.
    const Case cases[] = {
        {"nothing stored", std::nullopt, true, true, true},
        {"not JSON", PropertyListValue(Data("{oops")), true, true, true},
        {"member missing", PropertyListValue(Data(R"({"isPaymentEnabled":false,"isLabTestEnabled":false})")),
         true, true, true},
        {"wrong type", PropertyListValue(Data(R"({"isPaymentEnabled":0,"isLabTestEnabled":false,
            "isMedicationEnabled":false})")),
         true, true, true},
        {"not data", PropertyListValue("{}"), true, true, true},
        {"record", PropertyListValue(Data(R"({"isPaymentEnabled":false,"isLabTestEnabled":true,
            "isMedicationEnabled":false})")),
         false, true, false},
    };
    for (const auto& c : cases) {
        // Overwrites the value of the row before, so rows do not build on each other.
        defaults.set(c.stored, "appFeatureEntity");
        EXPECT_EQ(isEnabled(AppFeature::payment), c.payment) << c.name;
        EXPECT_EQ(isEnabled(AppFeature::labTest), c.labTest) << c.name;
        EXPECT_EQ(isEnabled(AppFeature::medication), c.medication) << c.name;
    }
    // Neither save nor fetch is handed the defaults object.
    AppFeatureDetails::save(AppFeatureEntity(true, false, true)); // replaces all three at once
    EXPECT_EQ(AppFeatureDetails::fetch(), AppFeatureEntity(true, false, true));
    EXPECT_FALSE(isEnabled(AppFeature::labTest));
}

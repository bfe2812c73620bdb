// The filter values: section kinds, counts and headings, equality by kind whatever the names or
// options, and the distances' raw values.

#include "VantraCore/Modules/FindCare/Filter/VTDistance.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilter.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// Checks the filter's plain values without any screen: sections with their options, chosen
// filters, and distances. A section is made by a factory named after its kind, with or without
// options, and then asked for its count, headings and single options by index. Distances are a
// fixed set, read from raw values and listed as items.
TEST(FindCareFilterModel, SectionsCountTheirOptionsAndNameTheirGroups) {
    struct Case {
        VTFilterSection section;
        std::int64_t count;
        bool multiSelect;
        std::optional<std::string> title, subtitle;
    } cases[] = {
        {VTFilterSection::gender(allCases<VTGender>()), 2, true, "Provider", "Gender"},
        {VTFilterSection::availability(allCases<VTAvailability>()), 1, true, std::nullopt, "Availability"},
        {VTFilterSection::languages({{"en", "English"}}), 1, true, std::nullopt, "Languages"},
        {VTFilterSection::locationsTypes(), 0, true, "Location", "Types of locations"},
        {VTFilterSection::distance(), 4, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section.value());
        // Without options `locationsTypes()` counts 0, while `distance()` counts 4, its fixed set
        // of cases.
        EXPECT_EQ(c.section.count(), c.count);
        EXPECT_EQ(c.section.isMultiSelect(), c.multiSelect);
        EXPECT_EQ(c.section.title(), c.title);
        EXPECT_EQ(c.section.subtitle(), c.subtitle);
    }
}

TEST(FindCareFilterModel, SectionsAndFiltersCompareByKindNotByOptionsOrNames) {
    // No options against two: the kind alone decides.
    EXPECT_EQ(VTFilterSection::gender(), VTFilterSection::gender(allCases<VTGender>()));
    EXPECT_EQ(VTFindCareFilter(
                  {"es", "Spanish", VTFilterSection::languages({{"es", "Spanish"}, {"en", "English"}})}),
              VTFindCareFilter({"es", "Spanish", VTFilterSection::languages()}));
    // Different kinds differ even where a table gave them the same text.
    EXPECT_NE(VTFilterSection::gender(), VTFilterSection::availability());
    EXPECT_NE(VTFilterSection::languages(), VTFilterSection::locationsTypes());
    // Kind and code agree here; the different case of the display text is enough to make the
    // filters unequal.
    EXPECT_NE(VTFindCareFilter({"F", "Female", VTFilterSection::gender()}),
              VTFindCareFilter({"F", "female", VTFilterSection::gender()}));
}

TEST(FindCareFilterModel, OptionsGiveTheirCodeAndChipText) {
    const auto gender = VTFilterSection::gender(allCases<VTGender>());
    EXPECT_EQ(gender.option(1)->code, "F");
    EXPECT_EQ(gender.option(1)->display, "Female");
    EXPECT_EQ(VTFilterSection::availability(allCases<VTAvailability>()).option(0)->code, "newpt");
    // Two genders have indexes 0 and 1, so 2 is past the end and gives no option.
    EXPECT_FALSE(gender.option(2));
    // Distance counts four entries yet offers none as an option; they come from
    // `VTDistanceItem::allItems()`.
    EXPECT_FALSE(VTFilterSection::distance().option(0));
}

TEST(FindCareFilterModel, DistancesReadFromTheirValues) {
    EXPECT_EQ(fromRawValue<VTDistance>("-"), VTDistance::anywhere);
    // A value outside the set gives nothing, with no nearest match.
    EXPECT_FALSE(fromRawValue<VTDistance>("10"));
    EXPECT_EQ(display(VTDistance::miles100), "100 miles");
    // The index agrees with the item's place in `allItems()`, checked below at position 3.
    EXPECT_EQ(index(VTDistance::anywhere), 3);
    const auto items = VTDistanceItem::allItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3]->itemId(), "-");
    EXPECT_EQ(items[3]->itemText(), "Anywhere");
}

} // namespace

/*
 * Checks the mapping between enum cases and raw values that a RawValues specialization supplies.
 * The table for an enum drives everything here: whether the concepts hold, the type rawValue
 * returns, the lookup in both directions and the order of allCases. The static_asserts settle the
 * type questions at compile time, and the tests then check the values.
 */
#include "Foundation/RawRepresentable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Fixture {
// A misspelt raw value is kept as written; a raw value may be empty.
enum class Door { front, back, side, none };
enum class Weight { light, heavy };
// Has no RawValues specialization, so the concept must be false for it.
enum class Unlisted { only };
} // namespace Fixture

template <> struct Foundation::RawValues<Fixture::Door> {
    static constexpr std::pair<Fixture::Door, std::string_view> cases[] = {
        {Fixture::Door::front, "Front door"},
        {Fixture::Door::back, "back"},
        {Fixture::Door::side, "sied"},
        {Fixture::Door::none, ""},
    };
};
// The second type of the pair sets the raw type, so 300 and 800 are stored as double and rawValue
// returns double.
template <> struct Foundation::RawValues<Fixture::Weight> {
    static constexpr std::pair<Fixture::Weight, double> cases[] = {{Fixture::Weight::light, 300},
                                                                   {Fixture::Weight::heavy, 800}};
};

namespace {

using Fixture::Door;
using Fixture::Weight;
using Foundation::allCases;
using Foundation::fromRawValue;
using Foundation::rawValue;

static_assert(Foundation::StringRawRepresentable<Door>);
static_assert(Foundation::RawRepresentable<Weight> && !Foundation::StringRawRepresentable<Weight>);
static_assert(!Foundation::RawRepresentable<Fixture::Unlisted>);
// The table holds string views, yet callers get a std::string that owns its text.
static_assert(std::is_same_v<decltype(rawValue(Door::back)), std::string>);
static_assert(std::is_same_v<decltype(rawValue(Weight::light)), double>);

TEST(RawRepresentable, TextRawValuesMatchExactly) {
    struct Case {
        std::string raw;
        std::optional<Door> door;
    };
    // Case, surrounding spaces and C++ case names do not count as matches. The last entry passes a
    // length of 5 to keep its trailing NUL, which must also prevent a match.
    const Case cases[] = {
        {"back", Door::back},    {"Front door", Door::front}, {"sied", Door::side},
        {"", Door::none},        {"Back", std::nullopt},      {"back ", std::nullopt},
        {" back", std::nullopt}, {"front", std::nullopt},     {"side", std::nullopt},
        {"Front", std::nullopt}, {"backdoor", std::nullopt},  {std::string("back\0", 5), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.raw + "\"");
        EXPECT_EQ(fromRawValue<Door>(c.raw), c.door);
        // The way back is checked for listed texts alone, since the others have no case to
        // convert.
        if (c.door) {
            EXPECT_EQ(rawValue(*c.door), c.raw);
        }
    }
}

TEST(RawRepresentable, NumberRawValuesMatchExactly) {
    EXPECT_EQ(rawValue(Weight::heavy), 800);
    EXPECT_EQ(fromRawValue<Weight>(300), Weight::light);
    EXPECT_EQ(fromRawValue<Weight>(300.5), std::nullopt);
    EXPECT_EQ(fromRawValue<Weight>(0), std::nullopt);
}

TEST(RawRepresentable, CasesComeInOrderAndUnlistedValuesHaveNoRawValue) {
    EXPECT_EQ(allCases<Door>(), (std::vector<Door>{Door::front, Door::back, Door::side, Door::none}));
    EXPECT_EQ(allCases<Weight>(), (std::vector<Weight>{Weight::light, Weight::heavy}));
    // An unlisted value gives an empty string, which is also the raw value of Door::none, so the
    // text alone cannot tell the two apart.
    EXPECT_EQ(rawValue(static_cast<Door>(42)), "");
    EXPECT_EQ(rawValue(static_cast<Weight>(42)), 0);
}

} // namespace

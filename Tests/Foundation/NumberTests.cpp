/*
 * Checks how numbers turn into text and back. Double and Float print the shortest digits that read
 * back as the same value, while Decimal keeps written trailing zeros and compares by amount. Both
 * parsers return an empty optional for text that is not wholly a number. They differ on overflow:
 * Double yields infinity, while Decimal parses the text and doubleValue gives NaN.
 */
#include "Foundation/Decimal.h"
#include "Foundation/Double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Foundation::Decimal;
using Foundation::Double;

TEST(Double, DescriptionIsShortestRoundTripWithPointZero) {
    const std::pair<double, const char*> cases[] = {
        {1.5, "1.5"},
        {-122.0, "-122.0"},
        {1e-05, "1e-05"},
        {10.0, "10.0"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {1e16, "1e+16"},
        {9007199254740991.0, "9007199254740991.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {1.0 / 3, "0.3333333333333333"},
        {-2.5e-7, "-2.5e-07"},
        {INFINITY, "inf"},
        {-INFINITY, "-inf"},
        {NAN, "nan"},
        {37.33233141, "37.33233141"},
    };
    // Comparing text and not numbers lets the table cover NaN, which equals nothing, and tell -0.0
    // from 0.0.
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Double::description(value), text) << text;
    EXPECT_EQ(Foundation::Float::description(0.1f), "0.1");
    // Float changes to exponent form at this value, though Double still writes the much larger
    // 9007199254740991.0 in full.
    EXPECT_EQ(Foundation::Float::description(16777216.0f), "1.6777216e+07");
}

TEST(Double, FromStringAcceptsWhatThePlatformAccepts) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1.5", 1.5},          {"+2", 2.0},
        {"-0.25", -0.25},      {"1e3", 1000.0},
        {"0x1p-2", 0.25},      {"1e400", INFINITY},
        {"-1e400", -INFINITY}, {"1e-400", 0.0},
        {"inf", INFINITY},     {".5", 0.5},
        {"", std::nullopt},    {" 1", std::nullopt},
        {"1 ", std::nullopt},  {"1.5abc", std::nullopt},
        {"+-1", std::nullopt}, {"--1", std::nullopt},
        {"0x", std::nullopt},  {"abc", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Double::fromString(text), expected) << text;
    // NaN is unequal to itself, so it cannot sit in the table above, which compares with ==.
    EXPECT_TRUE(std::isnan(*Double::fromString("nan")));
}

TEST(Decimal, KeepsDigitsAndComparesByValue) {
    // Trailing zeros and the exponent form survive, while a plus sign, spare leading zeros and a
    // bare final point go; ".5" gains a zero in front.
    const std::pair<const char*, const char*> kept[] = {
        {"1.50", "1.50"},   {"-0.000120", "-0.000120"},
        {"+7", "7"},        {".5", "0.5"},
        {"007.10", "7.10"}, {"5.", "5"},
        {"2E-3", "2E-3"},   {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const auto& [text, description] : kept)
        EXPECT_EQ(Decimal::fromString(text)->description(), description);
    for (const char* bad : {"", "-", ".", "1e", "1.2.3", "0x10", "1 ", "abc"})
        EXPECT_FALSE(Decimal::fromString(bad)) << bad;
    // Equality ignores the way a number is written: 15 times ten to the power -1 is the same
    // amount as 1.50.
    EXPECT_EQ(*Decimal::fromString("1.50"), *Decimal::fromString("15e-1"));
    EXPECT_EQ(*Decimal::fromString("0.0"), Decimal(0));
    EXPECT_FALSE(*Decimal::fromString("1.5") == *Decimal::fromString("-1.5"));
    EXPECT_DOUBLE_EQ(Decimal::fromString("-122.4194")->doubleValue(), -122.4194);
    // Beyond double's range is invalid, never a plausible number; below it is zero.
    for (const char* huge : {"1e400", "-1e400", "123456789e305", "1e99999999999999999999"})
        EXPECT_TRUE(std::isnan(Decimal::fromString(huge)->doubleValue())) << huge;
    for (const char* tiny : {"1e-400", "-0.0001e-330", "1e-99999999999999999999"})
        EXPECT_EQ(Decimal::fromString(tiny)->doubleValue(), 0.0) << tiny;
    // This is the largest finite double, so the range check must let it through.
    EXPECT_DOUBLE_EQ(Decimal::fromString("1.7976931348623157e308")->doubleValue(), 1.7976931348623157e308);
    // A whole number prints without the ".0" that Double::description adds.
    EXPECT_EQ(Decimal::fromDouble(10.0).description(), "10");
}

/*
 * Checks the colour helpers in three independent tests: contrast ratios with their pass or fail
 * verdicts, conversion between RGB numbers, components and hex text, and blending. Expected values
 * are worked out by hand or taken from WCAG checkers, so they do not depend on the helpers.
 */
#include "PlinthUI/Extensions/UIColorHelpers.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace PlinthUI;
using namespace UIKit;

TEST(ColorHelpers, ContrastRatiosMatchKnownWCAGValues) {
    struct Case {
        std::uint32_t foreground, background;
        double ratio;
        // largeAA is also the expected verdict for UI components at level AA.
        bool normalAA, normalAAA, largeAA;
    };
    // Ratios as the WCAG reference checkers report them, to two decimals.
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 21.0, true, true, true},  {0xFFFFFF, 0xFFFFFF, 1.0, false, false, false},
        {0x767676, 0xFFFFFF, 4.54, true, false, true}, {0x777777, 0xFFFFFF, 4.48, false, false, true},
        {0x595959, 0xFFFFFF, 7.0, true, true, true},   {0xFF0000, 0xFFFFFF, 4.0, false, false, true},
        {0x0000FF, 0xFFFFFF, 8.59, true, true, true},  {0x949494, 0xFFFFFF, 3.03, false, false, true},
    };
    // The greys sit close to the limits. 0x767676 on white gives 4.54 and passes the 4.5 needed
    // for normal text, while 0x777777 gives 4.48 and passes only the 3.0 for large text.
    for (const auto& c : cases) {
        const auto fg = colorWithRGB(c.foreground);
        const auto bg = colorWithRGB(c.background);
        const auto label = rgbDisplayString(*fg, "#") + " on " + rgbDisplayString(*bg, "#");
        // Half a unit of the second decimal, because the table is rounded to two places.
        EXPECT_NEAR(contrastRatio(*fg, *bg), c.ratio, 0.005) << label;
        // The order of the two colours must not matter.
        EXPECT_DOUBLE_EQ(contrastRatio(*fg, *bg), contrastRatio(*bg, *fg)) << label;
        EXPECT_EQ(isSufficientContrast(*fg, *bg, WCAGContext::normalText, WCAGLevel::AA), c.normalAA)
            << label;
        EXPECT_EQ(isSufficientContrast(*fg, *bg, WCAGContext::normalText, WCAGLevel::AAA), c.normalAAA)
            << label;
        EXPECT_EQ(isSufficientContrast(*fg, *bg, WCAGContext::largeText, WCAGLevel::AA), c.largeAA) << label;
        EXPECT_EQ(isSufficientContrast(*fg, *bg, WCAGContext::uiComponent, WCAGLevel::AA), c.largeAA)
            << label;
        // No threshold: every pair fails.
        EXPECT_FALSE(isSufficientContrast(*fg, *bg, WCAGContext::uiComponent, WCAGLevel::AAA)) << label;
    }
    // NaN stands for "no threshold". A comparison such as ratio >= NaN is false, which fits even
    // 21:1 failing above.
    EXPECT_TRUE(std::isnan(thresholdAAA(WCAGContext::uiComponent)));
    EXPECT_EQ(threshold(WCAGContext::largeText, WCAGLevel::AAA), 4.5);
}

TEST(ColorHelpers, RGBNumbersAndDisplayStrings) {
    const auto orange = colorWithRGB(0xFF8000, 1);
    const auto c = rgbaComponents(*orange);
    EXPECT_EQ(c.red, 1);
    EXPECT_DOUBLE_EQ(c.green, 128 / 255.0);
    EXPECT_EQ(c.blue, 0);
    EXPECT_EQ(c.alpha, 1);
    // Bits above the low 24 are dropped, so 0x1FF8000 reads as 0xFF8000.
    EXPECT_EQ(*colorWithRGB(0x1FF8000, 1), *orange);
    const auto half = UIColor::make(1, 0.5, 0, 0.3);
    EXPECT_EQ(rgbDisplayString(*half), "ff8000"); // 127.5 rounds to 128; alpha is not written
    EXPECT_EQ(rgbDisplayString(*half, "#", true), "#FF8000");
}

TEST(ColorHelpers, BlendingClampsTheFraction) {
    const auto white = UIColor::white();
    const auto black = UIColor::black();
    // 1.5 is treated as 1 and -0.2 as 0, so the result is exactly one of the two inputs.
    EXPECT_EQ(blended(white, 1.5, black), black);
    EXPECT_EQ(blended(white, -0.2, black), white);
    const auto grey = rgbaComponents(*blended(white, 0.5, black));
    EXPECT_DOUBLE_EQ(grey.red, 0.5);
    EXPECT_DOUBLE_EQ(grey.green, 0.5);
    EXPECT_DOUBLE_EQ(grey.blue, 0.5);
    EXPECT_DOUBLE_EQ(grey.alpha, 1);
    // Lightening moves towards white: 0 + 0.25 × (1 - 0) = 0.25. Darkening white by the same
    // amount leaves 0.75.
    EXPECT_DOUBLE_EQ(rgbaComponents(*lightened(black, 0.25)).red, 0.25);
    EXPECT_DOUBLE_EQ(rgbaComponents(*darkened(white, 0.25)).red, 0.75);
}

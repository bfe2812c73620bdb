/*
 * Checks the geometry and appearance helpers against hand-computed values: inset shorthands and
 * sums, rounding to a pixel grid, the list of colour appearances, and shadows applied to layers.
 * The tests do not depend on one another's results. The state they could share is the main screen,
 * whose scale one test changes and then resets.
 */
#include "PlinthUI/Extensions/CGSizeInsets.h"
#include "PlinthUI/Extensions/UITraitCollectionColorSpaces.h"
#include "PlinthUI/Foundations/Elevation.h"
#include "PlinthUI/Foundations/ScaleFactor.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

using namespace PlinthUI;
using namespace UIKit;

TEST(Insets, ShorthandsSumsAndSizes) {
    EXPECT_EQ(DirectionalInsets::topAndBottom(8), (NSDirectionalEdgeInsets{8, 0, 8, 0}));
    EXPECT_EQ(DirectionalInsets::leadingAndTrailing(16), (NSDirectionalEdgeInsets{0, 16, 0, 16}));
    EXPECT_EQ(EdgeInsets::topAndBottom(8, 4), (UIEdgeInsets{8, 4, 8, 4}));
    EXPECT_EQ(EdgeInsets::leftAndRight(3), (UIEdgeInsets{0, 3, 0, 3}));
    EXPECT_EQ(horizontal(NSDirectionalEdgeInsets{1, 2, 3, 4}), 6);
    EXPECT_EQ(vertical(UIEdgeInsets{1, 2, 3, 4}), 4);
    EXPECT_EQ(directionalInsets(UIEdgeInsets{1, 2, 3, 4}), (NSDirectionalEdgeInsets{1, 2, 3, 4}));
    // Sizes are not clamped at zero: 10 less 8 on both sides is -6.
    EXPECT_EQ(inset(CGSize{10, 10}, DirectionalInsets::all(8)), (CGSize{-6, -6}));
    // The first argument is for top and bottom, the second for left and right, so the width is 10
    // + 2 + 2 and the height 10 + 1 + 1.
    EXPECT_EQ(outset(CGSize{10, 10}, EdgeInsets::topAndBottom(1, 2)), (CGSize{14, 12}));
}

TEST(Insets, ScaleFactorsAndPixelRounding) {
    EXPECT_EQ(Foundation::fromRawValue<ScaleFactor>(2), ScaleFactor::double_);
    EXPECT_EQ(Foundation::fromRawValue<ScaleFactor>(2.5), std::nullopt);
    auto& screen = UIScreen::main();
    screen.setScale(2.5);
    // The raw value 2.5 gave nullopt above, but for a screen the same scale resolves to triple.
    EXPECT_EQ(scaleFactor(screen), ScaleFactor::triple);
    screen.setScale(2);
    EXPECT_EQ(scaleFactor(screen), ScaleFactor::double_);
    screen.reset();

    // Rounding happens in pixels: 10.3 points are 20.6 pixels at double scale, which rounds to 21
    // and gives 10.5 points.
    EXPECT_DOUBLE_EQ(rounded(10.3, FloatingPointRoundingRule::toNearestOrAwayFromZero, ScaleFactor::double_),
                     10.5);
    EXPECT_DOUBLE_EQ(floored(10.3, ScaleFactor::double_), 10.0);
    EXPECT_DOUBLE_EQ(ceiled(10.3, ScaleFactor::double_), 10.5);
    // 10.25 is 20.5 pixels, an exact tie; the even neighbour is 20, so the result is 10.0 and not
    // 10.5.
    EXPECT_DOUBLE_EQ(rounded(10.25, FloatingPointRoundingRule::toNearestOrEven, ScaleFactor::double_), 10.0);
    EXPECT_DOUBLE_EQ(rounded(-10.3, FloatingPointRoundingRule::awayFromZero, ScaleFactor::single), -11.0);
    EXPECT_DOUBLE_EQ(rounded(-10.7, FloatingPointRoundingRule::towardZero, ScaleFactor::single), -10.0);
    EXPECT_NEAR(ceiled(1.01, ScaleFactor::triple), 4 / 3.0, 1e-12);
}

TEST(Insets, AllColorSpacesAreTheFourAppearancesInOrder) {
    const auto& spaces = allColorSpaces();
    ASSERT_EQ(spaces.size(), 4u);
    EXPECT_EQ(&spaces, &allColorSpaces());
    const std::pair<UIUserInterfaceStyle, UIAccessibilityContrast> expected[] = {
        {UIUserInterfaceStyle::light, UIAccessibilityContrast::unspecified},
        {UIUserInterfaceStyle::light, UIAccessibilityContrast::high},
        {UIUserInterfaceStyle::dark, UIAccessibilityContrast::unspecified},
        {UIUserInterfaceStyle::dark, UIAccessibilityContrast::high},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(spaces[i].userInterfaceStyle(), expected[i].first) << i;
        EXPECT_EQ(spaces[i].accessibilityContrast(), expected[i].second) << i;
    }
}

TEST(Elevation, ClampsExtentAndApply) {
    const Elevation clamped(0, 0, -4, 0, UIColor::black(), 1.7f);
    EXPECT_EQ(clamped.blur, 0);
    EXPECT_EQ(clamped.opacity, 1);

    // Zero opacity gives no extent, whatever the blur, spread and offset.
    EXPECT_EQ(Elevation(5, 7, 4, 2, UIColor::black(), 0).extent(), UIEdgeInsets{});
    // Blur and spread reach 4 + 2 = 6 on each side; the y offset of 3 moves that down, giving 6 -
    // 3 at the top and 6 + 3 at the bottom.
    EXPECT_EQ(Elevation(0, 3, 4, 2, UIColor::black(), 0.5f).extent(), (UIEdgeInsets{3, 6, 9, 6}));

    auto view = UIView::make({0, 0, 100, 50});
    auto& layer = *view->layer();
    layer.setCornerRadius(8);
    const Elevation withPath(1, 2, 10, 2, UIColor::red(), 0.4f, true);
    withPath.apply(layer);
    EXPECT_EQ(layer.shadowRadius(), 4);
    EXPECT_EQ(layer.shadowOpacity(), 0.4f);
    EXPECT_EQ(layer.shadowOffset(), (CGSize{1, 2}));
    EXPECT_EQ(layer.shadowColor(), UIColor::red()->cgColor());
    ASSERT_TRUE(layer.shadowPath());
    // The path is the 100 by 50 bounds grown by the spread of 2 on each side, and the corner
    // radius grows with it from 8 to 10.
    EXPECT_EQ(*layer.shadowPath(), UIBezierPath::make(CGRect{-2, -2, 104, 54}, 10)->cgPath());

    withPath.apply(layer, 0); // a square corner stays square
    EXPECT_EQ(*layer.shadowPath(), UIBezierPath::make(CGRect{-2, -2, 104, 54}, 0)->cgPath());

    CALayer plain;
    Elevation(0, 1, 2, 6, UIColor::black(), 1).apply(plain);
    EXPECT_FALSE(plain.shadowPath());
    EXPECT_EQ(withPath, Elevation(1, 2, 10, 2, UIColor::make(1, 0, 0), 0.4f, true));
    EXPECT_FALSE(withPath == Elevation(1, 2, 10, 2, UIColor::blue(), 0.4f, true));
}

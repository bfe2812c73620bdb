/*
 * Draws into bitmap contexts through the current-context functions and checks the pixels, size and
 * scale of the images taken from them. Begin makes a new context current and End brings back the
 * one before, so the two have to be paired; fills and snapshots go to whichever context is current
 * at that moment.
 */
#include "UIKit/UIColor.h"
#include "UIKit/UIGraphicsImageContext.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"

#include <gtest/gtest.h>

using namespace UIKit;

TEST(UIGraphicsImageContextTest, FillsRectanglesAndHandsOutACopy) {
    UIGraphicsBeginImageContextWithOptions({10, 4}, false, 2);
    UIColor::clear()->setFill();
    UIRectFill({0, 0, 10, 4});
    UIColor::red()->withAlphaComponent(0.5)->setFill();
    UIRectFill({0, 0, 10, 1});
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIColor::blue()->setFill();
    UIRectFill({0, 0, 10, 4}); // after the image was taken
    UIGraphicsEndImageContext();

    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (CGSize{10, 4}));
    EXPECT_EQ(image->scale(), 2);
    // At scale 2 the 10 × 4 points are 20 × 8 pixels: the 1 point strip covers pixel rows 0 and 1,
    // so (19, 1) is its last pixel and row 2 the first below it.
    EXPECT_EQ(image->pixel(19, 1), 0x80FF0000u); // half-transparent red replaces what was there
    EXPECT_EQ(image->pixel(0, 2) >> 24, 0u);
    EXPECT_EQ(image->pixel(19, 7) >> 24, 0u);
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
}

TEST(UIGraphicsImageContextTest, ContextsNestAndEmptyOnesGiveNoImage) {
    EXPECT_FALSE(UIGraphicsGetImageFromCurrentImageContext());
    UIRectFill({0, 0, 1, 1}); // without a context: nothing happens

    // A scale of 0 stands for the screen's scale, as checked below.
    UIGraphicsBeginImageContextWithOptions({3, 3}, true, 0);
    auto* outer = UIGraphicsGetCurrentContext();
    UIGraphicsBeginImageContextWithOptions({0, 5}, false, 1);
    EXPECT_FALSE(UIGraphicsGetImageFromCurrentImageContext());
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), outer);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), UIScreen::main().scale());
    EXPECT_EQ(image->pixel(0, 0), 0xFF000000u); // an opaque context starts black
}

/*
 * Checks rectangle and affine-transform arithmetic against hand-computed values, with tolerances
 * where inversion or rotation brings rounding.
 */
#include "UIKit/CGAffineTransform.h"
#include "UIKit/UIEdgeInsets.h"

#include <gtest/gtest.h>

using namespace UIKit;

TEST(Geometry, RectIntersectionUnionAndInsets) {
    const CGRect a{0, 0, 100, 50}, b{50, 25, 100, 50};
    EXPECT_EQ(a.intersection(b), (CGRect{50, 25, 50, 25}));
    EXPECT_TRUE(a.intersection({200, 0, 10, 10}).isNull());
    EXPECT_EQ(a.unionWith(b), (CGRect{0, 0, 150, 75}));
    // Insets run top, left, bottom, right: x = 2, y = 1, width = 100 - 2 - 4 = 94, height = 50 - 1
    // - 3 = 46.
    EXPECT_EQ(a.inset(UIEdgeInsets{1, 2, 3, 4}), (CGRect{2, 1, 94, 46}));
    EXPECT_EQ((CGRect{10, 10, -20, -20}).standardized(), (CGRect{-10, -10, 20, 20}));
    EXPECT_TRUE(a.contains(CGPoint{0, 0}));
    // The origin corner counts as inside, the opposite corner does not.
    EXPECT_FALSE(a.contains(CGPoint{100, 50}));
    EXPECT_EQ((CGRect{1.5, -0.0, 2, 3}).description(), "{{1.5, 0}, {2, 3}}");
}

TEST(Geometry, AffineTransformsComposeAndInvert) {
    const auto t = CGAffineTransform::makeScale(2, 3).translatedBy(10, 0);
    // The translation applies before the scale: x = (1 + 10) * 2 = 22. The other order would give
    // 12.
    const CGPoint p = t.apply(CGPoint{1, 1});
    EXPECT_DOUBLE_EQ(p.x, 22);
    EXPECT_DOUBLE_EQ(p.y, 3);
    const CGPoint back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 1, 1e-12);
    const CGRect r = CGAffineTransform::makeRotation(M_PI / 2).apply(CGRect{0, 0, 10, 20});
    EXPECT_NEAR(r.width(), 20, 1e-9);
    EXPECT_NEAR(r.height(), 10, 1e-9);
}

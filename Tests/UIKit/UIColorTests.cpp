/*
 * Reads named colours from the test bundle and checks their components, their dark variant and the
 * null result for names that give no colour.
 */
#include "Fixtures.h"
#include "UIKit/UIColor.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace UIKitTestFixtures;

namespace {

// The components come back through pointers; the array starts at zero.
std::array<CGFloat, 4> rgba(const UIColor& color) {
    std::array<CGFloat, 4> c{};
    color.getRed(&c[0], &c[1], &c[2], &c[3]);
    return c;
}

} // namespace

TEST(UIColorNamed, ReadsColourSetsFromTheBundlesAssets) {
    // Hex, decimal and 0…255 components.
    auto brand = UIColor::named("brand", assetBundle());
    ASSERT_NE(brand, nullptr);
    const auto c = rgba(*brand);
    // 0x33 is 51, and 51 / 255 = 0.2.
    EXPECT_NEAR(c[0], 0x33 / 255.0, 1e-9);
    EXPECT_NEAR(c[1], 0.4, 1e-9);
    EXPECT_NEAR(c[2], 1.0, 1e-9);
    EXPECT_NEAR(c[3], 0.5, 1e-9);
    EXPECT_FALSE(brand->isDynamic());

    // A dark appearance makes it dynamic.
    auto surface = UIColor::named("surface", assetBundle());
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->isDynamic());
    UITraitCollection dark;
    dark.setUserInterfaceStyle(UIUserInterfaceStyle::dark);
    // Resolving for dark gives 16 / 255 in red; unresolved, the colour keeps 1.0.
    EXPECT_NEAR(rgba(*surface->resolvedColor(dark))[0], 0x10 / 255.0, 1e-9);
    EXPECT_NEAR(rgba(*surface)[0], 1.0, 1e-9);

    // Names that look like paths must fail too, even one pointing at an existing set.
    for (const char* missing : {"broken", "absent", "", "../Assets/brand", "."})
        EXPECT_EQ(UIColor::named(missing, assetBundle()), nullptr) << missing;
}

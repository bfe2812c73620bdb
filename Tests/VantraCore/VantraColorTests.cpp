#include "AppTestSupport/CoreTestSupport.h"
#include "UIKit/UIColor.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VantraCore;
using UIKit::UIColor;

namespace {

void writeColor(const std::filesystem::path& bundle, const std::string& name, const std::string& red) {
    CoreTestSupport::writeFile(
        bundle / "Assets" / (name + ".colorset") / "Contents.json",
        R"({"colors":[{"idiom":"universal","color":{"color-space":"srgb","components":{"red":")" + red +
            R"(","green":"0","blue":"0","alpha":"1"}}}]})");
}

// WCAG 2 contrast ratio of two opaque colours.
double contrast(const UIColor& a, const UIColor& b) {
    auto luminance = [](const UIColor& c) {
        UIKit::CGFloat rgb[3], alpha;
        c.getRed(&rgb[0], &rgb[1], &rgb[2], &alpha);
        auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST(VantraColor, MainBundleThenResourceBundleThenPink) {
    CoreTestSupport::ScopedBundle main(CoreTestSupport::ScopedBundle::Role::main, {});
    writeColor(main.path(), "dark", "0.5");
    EXPECT_EQ(*color(VantraColorsAsset::dark), *UIColor::make(0.5, 0, 0));
    EXPECT_NE(*color(VantraColorsAsset::accent), *UIColor::systemPink()); // from the resource bundle

    const auto cached = VantraColor::accent();
    CoreTestSupport::ScopedBundle empty(CoreTestSupport::ScopedBundle::Role::module, {});
    EXPECT_EQ(*color(VantraColorsAsset::accent), *UIColor::systemPink());
    EXPECT_EQ(VantraColor::accent(), cached); // read once per process
}

TEST(VantraColor, AssetNames) {
    EXPECT_EQ(fromRawValue<VantraColorsAsset>("greyLight"), VantraColorsAsset::greyLight);
    EXPECT_EQ(fromRawValue<VantraColorsAsset>("greylight"), std::nullopt);
    EXPECT_EQ(rawValue(VantraColorsAsset::ultraLightGray), "ultraLightGray");
    EXPECT_EQ(allCases<VantraColorsAsset>().size(), 12u);
}

// Every palette colour is in the resource bundle, and text colours stay readable on the light
// surfaces (4.5:1), white text on the strong colours, and the light grey reads both as text on
// primary and as a surface under text.
TEST(VantraColor, PaletteHasAccessibleContrast) {
    for (auto asset : allCases<VantraColorsAsset>())
        EXPECT_NE(*color(asset), *UIColor::systemPink()) << rawValue(asset);
    // The solid fill is the month calendar's ground, under dark day numbers.
    const VantraColorsAsset surfaces[] = {VantraColorsAsset::white, VantraColorsAsset::ultraLightGray,
                                          VantraColorsAsset::lightCoolGrey, VantraColorsAsset::lightAccent,
                                          VantraColorsAsset::solid};
    const VantraColorsAsset text[] = {VantraColorsAsset::dark,    VantraColorsAsset::greyDark,
                                      VantraColorsAsset::primary, VantraColorsAsset::accent,
                                      VantraColorsAsset::error,   VantraColorsAsset::coolGrey};
    for (auto foreground : text) {
        for (auto surface : surfaces)
            EXPECT_GE(contrast(*color(foreground), *color(surface)), 4.5)
                << rawValue(foreground) << " on " << rawValue(surface);
        EXPECT_GE(contrast(*color(VantraColorsAsset::white), *color(foreground)), 4.5)
            << "white on " << rawValue(foreground);
    }
    // The light grey is drawn as text on primary (the sign-in screen's small print) and as the
    // surface of cards and chips under dark, grey-dark and primary text.
    for (auto foreground : {VantraColorsAsset::primary, VantraColorsAsset::dark, VantraColorsAsset::greyDark})
        EXPECT_GE(contrast(*color(foreground), *color(VantraColorsAsset::greyLight)), 4.5)
            << rawValue(foreground) << " on greyLight";
}

TEST(Spacing, Scale) {
    static_assert(Spacing::Horizontal::medium == 16 && Spacing::Vertical::medium == 16);
    const UIKit::CGFloat horizontal[] = {Spacing::Horizontal::none,
                                         Spacing::Horizontal::extraExtraSmall,
                                         Spacing::Horizontal::extraSmall,
                                         Spacing::Horizontal::small,
                                         Spacing::Horizontal::mediumSmall,
                                         Spacing::Horizontal::medium,
                                         Spacing::Horizontal::large,
                                         Spacing::Horizontal::extraLarge,
                                         Spacing::Horizontal::extraExtraLarge,
                                         Spacing::Horizontal::extraExtraExtraLarge};
    const UIKit::CGFloat expected[] = {0, 2, 4, 8, 12, 16, 24, 40, 64, 80};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(horizontal[i], expected[i]);
    EXPECT_EQ(Spacing::Vertical::extraExtraExtraLarge, 80);
}

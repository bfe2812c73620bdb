/*
 * Checks that an asset name is the optional namespace, a slash and the raw value, and that
 * colours, images and strings that cannot be found fall back to something visible. The small types
 * at the top only supply raw values; the behaviour under test comes from the protocols they derive
 * from.
 */
#include "PlinthUI/Protocols/Colorable.h"
#include "PlinthUI/Protocols/ImageAsset.h"
#include "PlinthUI/Protocols/Localizable.h"

#include <gtest/gtest.h>

using namespace PlinthUI;
using namespace UIKit;

namespace {

struct BrandColor : Colorable {
    std::string name;
    std::optional<std::string> space;
    BrandColor(std::string name, std::optional<std::string> space)
        : name(std::move(name)), space(std::move(space)) {}
    std::string rawValue() const override { return name; }
    std::optional<std::string> namespace_() const override { return space; }
};

struct Picture : ImageAsset {
    std::string rawValue() const override { return "no-such-picture"; }
};

struct Text : Localizable {
    std::string rawValue() const override { return "NO_SUCH_KEY"; }
};

} // namespace

TEST(AssetProtocols, NamesUnderANamespaceAndVisibleFallbacks) {
    const auto brand = UIColor::make(0.1, 0.2, 0.3);
    // Registered under the joined name, so the colour lookup below succeeds only if the namespace
    // is put in front.
    UIColor::registerNamed("Brand/primary", brand);
    EXPECT_EQ(BrandColor("primary", "Brand").assetName(), "Brand/primary");
    EXPECT_EQ(BrandColor("primary", std::nullopt).assetName(), "primary");
    EXPECT_EQ(*BrandColor("primary", "Brand").color(), *brand);
    // "Brand/missing" is not registered here, so the lookup ends in system pink.
    EXPECT_EQ(*BrandColor("missing", "Brand").color(), *UIColor::systemPink());

    const auto image = Picture().image();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (CGSize{16, 16}));
    // Compared without dereferencing, unlike the colours, so two separate Picture values must
    // yield the same fallback object.
    EXPECT_EQ(image, Picture().fallbackImage());

    EXPECT_EQ(Text().localized(), "NO_SUCH_KEY");
}

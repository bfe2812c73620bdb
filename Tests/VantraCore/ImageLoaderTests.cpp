/*
 * Checks how an image is found from an enum case, with temporary bundles in the main and module
 * roles. The Pictures cases supply asset names through RawValues, and the files' different sizes
 * reveal which bundle answered. The same lookup is then checked for template and original
 * rendering.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "VantraCore/Utilities/Localization/ImageLoader.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using CoreTestSupport::ScopedBundle;

namespace {

enum class Pictures { both, moduleOnly, nowhere };

std::string square(int side) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(side) + "\" height=\"" +
           std::to_string(side) + "\"><rect width=\"100%\" height=\"100%\" fill=\"#000\"/></svg>";
}

} // namespace

template <> struct VantraCore::RawValues<Pictures> {
    static constexpr std::pair<Pictures, std::string_view> cases[] = {
        {Pictures::both, "pictureInBoth"},
        {Pictures::moduleOnly, "pictureInModule"},
        {Pictures::nowhere, "noSuchPicture"}};
};
template <> inline constexpr bool VantraCore::conformsToImageLoader<Pictures> = true;

TEST(ImageLoaderTest, MainBundleFirstThenResourceBundleThenAnEmptyImage) {
    ScopedBundle main(ScopedBundle::Role::main, {});
    ScopedBundle module(ScopedBundle::Role::module, {});
    // Both bundles hold this name, at widths 10 and 20, so a width of 10 proves that the main
    // bundle wins.
    CoreTestSupport::writeFile(main.path() / "Assets/pictureInBoth.svg", square(10));
    CoreTestSupport::writeFile(module.path() / "Assets/pictureInBoth.svg", square(20));
    CoreTestSupport::writeFile(module.path() / "Assets/pictureInModule.svg", square(30));

    EXPECT_EQ(image(Pictures::both)->size().width, 10);
    EXPECT_EQ(image(Pictures::moduleOnly)->size().width, 30);
    auto missing = image(Pictures::nowhere);
    // A missing picture must be an empty object, not null; stopping here keeps the next check from
    // dereferencing null.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->size().width, 0);

    EXPECT_EQ(templateImage(Pictures::both)->renderingMode(), UIKit::UIImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(originalImage(Pictures::moduleOnly)->renderingMode(),
              UIKit::UIImageRenderingMode::alwaysOriginal);
    EXPECT_EQ(templateImage(Pictures::nowhere)->size().width, 0);
}

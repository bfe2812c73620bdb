#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"

#include "Fixtures.h"

#include <cairo.h>
#include <gtest/gtest.h>

using namespace UIKit;

namespace {

const std::filesystem::path bundle = UIKitTestFixtures::assetBundle();

// Draws the image into a 1× surface of its size and reads one pixel (ARGB, opaque results only).
uint32_t drawnPixel(const UIImage& image, const std::shared_ptr<UIColor>& tint, int x, int y) {
    const int w = static_cast<int>(image.size().width), h = static_cast<int>(image.size().height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    image.draw(cr, CGRect(0, 0, w, h), tint);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const uint32_t value = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                                       y * cairo_image_surface_get_stride(surface))[x];
    cairo_surface_destroy(surface);
    return value;
}

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

} // namespace

TEST(UIImage, NamedAssetsPickScaleAndFormat) {
    struct Case {
        const char* name;
        CGSize size;
        CGFloat scale;
        UIImageRenderingMode mode;
        bool vector;
    };
    UIScreen::main().setScale(2);
    const Case cases[] = {
        {"flag", {6, 4}, 2, UIImageRenderingMode::automatic, false},
        {"dot", {24, 24}, 1, UIImageRenderingMode::automatic, true},
        {"glyph", {8, 8}, 1, UIImageRenderingMode::alwaysTemplate, false},
    };
    for (const auto& c : cases) {
        auto image = UIImage::named(c.name, bundle);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->size(), c.size) << c.name;
        EXPECT_EQ(image->scale(), c.scale) << c.name;
        EXPECT_EQ(image->renderingMode(), c.mode) << c.name;
        EXPECT_EQ(image->isVector(), c.vector) << c.name;
    }
    UIScreen::main().setScale(1);
    EXPECT_EQ(UIImage::named("flag", bundle)->scale(), 1) << "the variant of the screen's scale";
    UIScreen::main().setScale(3);
    EXPECT_EQ(UIImage::named("flag", bundle)->scale(), 2) << "no @3x: the largest there is";
    UIScreen::main().reset();
    EXPECT_EQ(UIImage::named("missing", bundle), nullptr);
    EXPECT_EQ(UIImage::named("../Bundle/Assets/flag", bundle), nullptr);
    EXPECT_EQ(UIImage::named("flag"), nullptr) << "no bundle registered";
    UIImage::setAssetBundles({"/nonexistent", bundle});
    EXPECT_NE(UIImage::named("flag"), nullptr);
    UIImage::setAssetBundles({});
    EXPECT_EQ(UIImage::make()->size(), CGSize());
}

TEST(UIImage, DecodesPixelsAndRejectsBadData) {
    auto flag = UIImage::named("flag", bundle);
    EXPECT_EQ(flag->pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(flag->pixel(11, 7), 0xFF0000FFu);
    auto dot = UIImage::named("dot", bundle);
    EXPECT_EQ(dot->pixel(12, 12), 0xFF00FF00u);
    EXPECT_EQ(dot->pixel(0, 0), 0u);
    auto png = flag->pngData();
    ASSERT_TRUE(png);
    auto roundTrip = UIImage::init(*png, 2);
    ASSERT_NE(roundTrip, nullptr);
    EXPECT_EQ(roundTrip->size(), flag->size());
    EXPECT_EQ(roundTrip->pixel(11, 0), 0xFF0000FFu);

    EXPECT_EQ(UIImage::init(Foundation::Data(std::string_view("not an image"))), nullptr);
    EXPECT_EQ(UIImage::init(Foundation::Data()), nullptr);
    EXPECT_EQ(UIImage::init(Foundation::Data(std::string_view("<svg xmlns=\"http://www.w3.org/2000/svg\">"))),
              nullptr);
    // A PNG header announcing 100000 × 100000 pixels is refused before anything is allocated.
    std::string header = png->toString().substr(0, 33);
    header.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    const uint32_t crc = crc32(header.substr(12, 17));
    for (int i = 0; i < 4; ++i)
        header[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    EXPECT_EQ(UIImage::init(Foundation::Data(std::string_view(header))), nullptr);
}

TEST(UIImage, TemplateAndTintedImagesDrawOnlyTheShapeInAColour) {
    auto glyph = UIImage::named("glyph", bundle);
    const auto green = UIColor::make(0, 1, 0);
    EXPECT_EQ(drawnPixel(*glyph, green, 4, 4), 0xFF00FF00u);
    EXPECT_EQ(drawnPixel(*glyph, green, 0, 0), 0u);
    auto original = glyph->withRenderingMode(UIImageRenderingMode::alwaysOriginal);
    EXPECT_EQ(drawnPixel(*original, green, 4, 4), 0xFF000000u);
    auto tinted = original->withTintColor(UIColor::make(1, 0, 0));
    EXPECT_EQ(tinted->renderingMode(), UIImageRenderingMode::alwaysOriginal);
    EXPECT_EQ(drawnPixel(*tinted, green, 4, 4), 0xFFFF0000u) << "its own tint wins over the view's";
    EXPECT_EQ(glyph->renderingMode(), UIImageRenderingMode::alwaysTemplate)
        << "copies leave the original alone";
}

/*
 * Loads images from a fixture bundle or from bytes and checks their size, scale and mode, then
 * draws them with cairo and compares pixels. Two helpers paint into a throwaway ARGB32 surface and
 * read it back, one returning a single pixel and the other the whole surface. The drawing tests
 * build their expected result with plain cairo calls from the image's own pixels, so both sides go
 * through the same blending. Tests that change the shared screen scale or the registered bundles
 * put them back, since later tests read the same state.
 */
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"

#include "Fixtures.h"

#include <cairo.h>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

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
    // Cairo may still hold drawing back; without the flush the memory read next could lack it.
    cairo_surface_flush(surface);
    // The stride counts bytes, so the row offset is added to the byte pointer before the cast; x
    // then counts whole pixels.
    const uint32_t value = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                                       y * cairo_image_surface_get_stride(surface))[x];
    cairo_surface_destroy(surface);
    return value;
}

// Bitwise CRC-32 as PNG chunks use it, lowest bit first. In the inner loop 0 - (crc & 1) is a mask
// of all ones when the low bit is set and zero otherwise, so the polynomial is mixed in without a
// branch.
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
    EXPECT_EQ(UIImage::named("dot", bundle), UIImage::named("dot", bundle)) << "read once, then shared";
    EXPECT_EQ(UIImage::named("missing", bundle), nullptr);
    // A name that walks through directories finds no asset, just like an unknown one.
    EXPECT_EQ(UIImage::named("../Bundle/Assets/flag", bundle), nullptr);
    EXPECT_EQ(UIImage::named("flag"), nullptr) << "no bundle registered";
    // A bundle path that does not exist is passed over and the search goes on with the next one.
    UIImage::setAssetBundles({"/nonexistent", bundle});
    EXPECT_NE(UIImage::named("flag"), nullptr);
    // The bundle list is static and would otherwise leak into other tests.
    UIImage::setAssetBundles({});
    EXPECT_EQ(UIImage::make()->size(), CGSize());
}

TEST(UIImage, DecodesPixelsAndRejectsBadData) {
    auto flag = UIImage::named("flag", bundle);
    EXPECT_EQ(flag->pixel(0, 0), 0xFFFF0000u);
    // The last pixel of the 12 × 8 bitmap: pixel() counts pixels, not points.
    EXPECT_EQ(flag->pixel(11, 7), 0xFF0000FFu);
    auto dot = UIImage::named("dot", bundle);
    EXPECT_EQ(dot->pixel(12, 12), 0xFF00FF00u);
    EXPECT_EQ(dot->pixel(0, 0), 0u);
    auto png = flag->pngData();
    ASSERT_TRUE(png);
    // The scale is passed along with the bytes: 12 × 8 pixels at scale 2 give back the flag's 6 ×
    // 4 points.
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
    // Width and height are big-endian 32-bit numbers at offsets 16 and 20; 0x000186A0 is 100000.
    // The explicit length 8 keeps the zero bytes, at which a plain C string would end.
    header.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    // The checksum covers the chunk's type and data, 4 + 13 bytes from offset 12. It has to match
    // the changed size, or the data could be refused as corrupt and the test would say nothing
    // about the dimensions.
    const uint32_t crc = crc32(header.substr(12, 17));
    // Stored big-endian in the last 4 of the 33 bytes: the shifts are 24, 16, 8 and 0.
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
    // In original mode the green passed in is ignored and the glyph's own black shows.
    EXPECT_EQ(drawnPixel(*original, green, 4, 4), 0xFF000000u);
    auto tinted = original->withTintColor(UIColor::make(1, 0, 0));
    EXPECT_EQ(tinted->renderingMode(), UIImageRenderingMode::alwaysOriginal);
    EXPECT_EQ(drawnPixel(*tinted, green, 4, 4), 0xFFFF0000u) << "its own tint wins over the view's";
    EXPECT_EQ(glyph->renderingMode(), UIImageRenderingMode::alwaysTemplate)
        << "copies leave the original alone";
}

namespace {

// The pixels of a width × height surface that `paint` drew into.
std::vector<uint32_t> pixelsOf(int width, int height, const std::function<void(cairo_t*)>& paint) {
    // Copies row by row, because a surface's stride may be larger than its width in pixels; the
    // result is packed, with pixel (x, y) at y * width + x.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                            y * cairo_image_surface_get_stride(surface));
        pixels.insert(pixels.end(), row, row + width);
    }
    cairo_surface_destroy(surface);
    return pixels;
}

} // namespace

TEST(UIImage, ABitmapDrawnAtOtherSizesLooksAsIfScaledEachTime) {
    // The 12 × 8 pixel flag, drawn by cairo straight from its own pixels at each size: what the
    // image must look like however often it is drawn and whatever size came before.
    UIScreen::main().setScale(2);
    // The scale is needed just for the lookup, which picks the @2x variant; the image keeps it
    // after the screen is reset.
    auto flag = UIImage::named("flag", bundle);
    UIScreen::main().reset();
    ASSERT_EQ(flag->size(), (CGSize{6, 4}));
    ASSERT_EQ(flag->scale(), 2);
    cairo_surface_t* own = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 12, 8);
    // Drawn at 12 × 8 on a surface without scaling, each image pixel lands on one surface pixel,
    // so this reads the bitmap unchanged.
    const auto ownPixels =
        pixelsOf(12, 8, [&](cairo_t* cr) { flag->draw(cr, CGRect(0, 0, 12, 8), nullptr); });
    // One straight copy is enough here: a row of 12 four-byte pixels fills its 48 byte stride
    // without padding.
    std::copy(ownPixels.begin(), ownPixels.end(),
              reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(own)));
    // Tells cairo that the memory was written behind its back, so that it does not go on using an
    // older state of the surface.
    cairo_surface_mark_dirty(own);
    // The reference drawing. A margin of 2 pixels on each side reveals anything painted outside
    // the target, and the clip is set before scaling, so it is in target pixels and cuts off what
    // the filter would spread past the edges.
    const auto scaledByCairo = [&](int width, int height, CGFloat alpha) {
        return pixelsOf(width + 4, height + 4, [&](cairo_t* cr) {
            cairo_translate(cr, 2, 2);
            cairo_rectangle(cr, 0, 0, width, height);
            cairo_clip(cr);
            cairo_scale(cr, width / 12.0, height / 8.0);
            cairo_set_source_surface(cr, own, 0, 0);
            // The filter belongs to the pattern that cairo_set_source_surface has just made, so it
            // must be set after that call.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint_with_alpha(cr, alpha);
        });
    };
    // The sizes enlarge (30 × 20 is 2.5 times), shrink, return to an earlier size at another
    // alpha, and stretch unevenly (7 × 9 is narrower but taller). Each is drawn twice, so a
    // repeated draw has to match as well.
    for (const auto& [width, height, alpha] :
         {std::tuple{30, 20, 1.0}, {5, 3, 1.0}, {30, 20, 0.5}, {7, 9, 1.0}}) {
        for (int time = 0; time < 2; ++time)
            EXPECT_EQ(pixelsOf(width + 4, height + 4,
                               [&](cairo_t* cr) {
                                   cairo_translate(cr, 2, 2);
                                   flag->draw(cr, CGRect(0, 0, width, height), nullptr, alpha);
                               }),
                      scaledByCairo(width, height, alpha))
                << width << " × " << height << " at alpha " << alpha << ", time " << time;
    }
    // A copy in template mode masks with the same pixels.
    auto shape = flag->withRenderingMode(UIImageRenderingMode::alwaysTemplate);
    const auto masked =
        pixelsOf(30, 20, [&](cairo_t* cr) { shape->draw(cr, CGRect(0, 0, 30, 20), UIColor::black()); });
    EXPECT_EQ(masked[15 * 30 + 15] >> 24, 0xFFu);
    cairo_surface_destroy(own);
}

TEST(UIImage, AnOpaqueBitmapDrawsAsItsOwnPixelsOverWhatIsBelow) {
    // Opaque pixels of many colours, through PNG as a downloaded photo would come.
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 6);
    cairo_t* paint = cairo_create(source);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 10, 6);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0.9, 0.2, 0.1);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.1, 0.5, 0.8);
    cairo_set_source(paint, gradient);
    cairo_paint(paint);
    cairo_pattern_destroy(gradient);
    cairo_destroy(paint);
    Foundation::Data png;
    // Cairo hands over the PNG in pieces, in order; the closure pointer leads back to the Data
    // they are appended to.
    cairo_surface_write_to_png_stream(
        source,
        [](void* closure, const unsigned char* bytes, unsigned int length) {
            static_cast<Foundation::Data*>(closure)->append(Foundation::Data(bytes, length));
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(source);
    auto photo = UIImage::init(png);
    ASSERT_NE(photo, nullptr);
    cairo_surface_t* own = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(own) +
                                        y * cairo_image_surface_get_stride(own))[x] = photo->pixel(x, y);
    cairo_surface_mark_dirty(own);
    // A half-transparent ground shows any pixel that is blended other than as cairo blends them.
    const auto ground = [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0, 0.6, 0.3, 0.5);
        cairo_paint(cr);
    };
    for (const CGFloat alpha : {1.0, 0.5}) {
        // At offset (2, 3) the 10 × 6 image leaves 2 columns free on both sides, 3 rows above and
        // 1 below, where the ground must stay untouched.
        const auto expected = pixelsOf(14, 10, [&](cairo_t* cr) {
            ground(cr);
            cairo_set_source_surface(cr, own, 2, 3);
            cairo_paint_with_alpha(cr, alpha);
        });
        EXPECT_EQ(pixelsOf(14, 10,
                           [&](cairo_t* cr) {
                               ground(cr);
                               photo->draw(cr, CGRect(2, 3, 10, 6), nullptr, alpha);
                           }),
                  expected)
            << "alpha " << alpha;
    }
    // As a template it is a solid rectangle of the tint.
    auto shape = photo->withRenderingMode(UIImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(drawnPixel(*shape, UIColor::make(0, 1, 0), 9, 5), 0xFF00FF00u);
    cairo_surface_destroy(own);
}

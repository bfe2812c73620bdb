// Frames drawn one after another: a frame drawn into the surface an earlier frame left behind,
// and one that leaves out what an opaque background or picture hides, look exactly like a frame
// drawn from nothing; a surface someone still holds is never drawn into again.

#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGraphicsImageContext.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIView.h"

#include <cairo.h>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace UIKit;

namespace {

constexpr CGRect screen{0, 0, 40, 30};

std::vector<uint32_t> pixelsOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                            y * cairo_image_surface_get_stride(surface));
        pixels.insert(pixels.end(), row, row + width);
    }
    return pixels;
}

// The tree drawn view by view into a surface of its own, from nothing.
std::vector<uint32_t> drawnFromNothing(UIView& root) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 80, 60);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    ViewRenderer::draw(root, cr);
    cairo_destroy(cr);
    auto pixels = pixelsOf(surface);
    cairo_surface_destroy(surface);
    return pixels;
}

// A frame of the same size in a colour of its own, let go at once: the next one may reuse it.
void renderAnEarlierFrame() {
    auto earlier = make<UIView>(screen);
    earlier->setBackgroundColor(UIColor::make(1, 0, 0));
    ViewRenderer::render(*earlier, 2);
}

std::shared_ptr<UIView> box(CGRect frame, std::shared_ptr<UIColor> color) {
    auto view = make<UIView>(frame);
    view->setBackgroundColor(std::move(color));
    return view;
}

// An image view showing a picture of `size` in two colours, opaque or with see-through pixels.
std::shared_ptr<UIImageView> picture(CGRect frame, CGSize size, bool opaque, UIViewContentMode mode) {
    UIGraphicsBeginImageContextWithOptions(size, opaque, 2);
    UIColor::make(0.2, 0.7, 0.3, opaque ? 1 : 0.5)->setFill();
    UIRectFill({0, 0, size.width, size.height});
    UIColor::make(0.9, 0.8, 0.1)->setFill();
    UIRectFill({0, 0, size.width / 2, size.height / 3});
    auto view = make<UIImageView>(UIGraphicsGetImageFromCurrentImageContext());
    UIGraphicsEndImageContext();
    view->setFrame(frame);
    view->setContentMode(mode);
    return view;
}

} // namespace

TEST(ViewRenderer, AFrameLooksTheSameWhateverTheFrameBeforeLeftBehind) {
    const auto white = UIColor::white(), blue = UIColor::make(0, 0, 1), clear = UIColor::make(0, 1, 0, 0.4);
    // Each tree has a full-screen view that may hide what comes before it, and something that
    // keeps it from hiding anything, or something that must still show.
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<UIView>()>>> trees = {
        {"nothing opaque", [&] { return box(screen, clear); }},
        {"opaque root, then its subviews and border",
         [&] {
             auto root = box(screen, white);
             root->addSubview(box({5, 5, 10, 10}, blue));
             root->layer()->setBorderWidth(2);
             return root;
         }},
        {"a later opaque cover hides earlier siblings, not the later ones",
         [&] {
             auto root = box(screen, clear);
             root->addSubview(box({0, 0, 20, 20}, blue));
             auto cover = box({-5, -5, 50, 40}, white);
             cover->addSubview(box({2, 2, 6, 6}, blue));
             root->addSubview(cover);
             root->addSubview(box({30, 20, 10, 10}, blue));
             return root;
         }},
        {"translucent cover",
         [&] {
             auto root = box(screen, clear);
             root->addSubview(box({0, 0, 20, 20}, blue));
             auto cover = box(screen, white);
             cover->setAlpha(0.5);
             root->addSubview(cover);
             return root;
         }},
        {"rounded cover",
         [&] {
             auto root = box(screen, clear);
             auto cover = box(screen, white);
             cover->layer()->setCornerRadius(6);
             root->addSubview(cover);
             return root;
         }},
        {"cover inside a smaller clip",
         [&] {
             auto root = box(screen, clear);
             auto clip = make<UIView>(CGRect{0, 0, 20, 30});
             clip->setClipsToBounds(true);
             clip->addSubview(box(screen, white));
             root->addSubview(clip);
             return root;
         }},
        {"cover a fraction of a pixel short",
         [&] {
             auto root = box(screen, clear);
             root->addSubview(box({0.3, 0, 40, 30}, white));
             return root;
         }},
        {"an opaque picture covers like a background",
         [&] {
             auto root = box(screen, white);
             root->addSubview(box({0, 0, 20, 20}, blue));
             root->addSubview(picture(screen, {40, 30}, true, UIViewContentMode::scaleToFill));
             root->addSubview(box({30, 20, 10, 10}, blue));
             return root;
         }},
        {"an opaque picture filled past its clipping bounds",
         [&] {
             auto root = box(screen, clear);
             auto view = picture({-1, -1, 42, 32}, {30, 30}, true, UIViewContentMode::scaleAspectFill);
             view->setClipsToBounds(true);
             root->addSubview(view);
             return root;
         }},
        {"a picture with see-through pixels",
         [&] {
             auto root = box(screen, blue);
             root->addSubview(picture(screen, {40, 30}, false, UIViewContentMode::scaleToFill));
             return root;
         }},
        {"an opaque picture fitted inside, leaving bands",
         [&] {
             auto root = box(screen, clear);
             root->addSubview(picture(screen, {30, 30}, true, UIViewContentMode::scaleAspectFit));
             return root;
         }},
        {"rotated cover",
         [&] {
             auto root = box(screen, clear);
             auto cover = box(screen, white);
             cover->setTransform(CGAffineTransform::makeRotation(0.2));
             root->addSubview(cover);
             return root;
         }},
    };
    for (const auto& [name, makeTree] : trees) {
        auto tree = makeTree();
        const auto expected = drawnFromNothing(*tree);
        renderAnEarlierFrame();
        EXPECT_EQ(pixelsOf(ViewRenderer::render(*tree, 2).get()), expected) << name;
    }
}

TEST(ViewRenderer, ASurfaceStillHeldIsNeverDrawnIntoAgain) {
    auto blue = box(screen, UIColor::make(0, 0, 1));
    auto first = ViewRenderer::render(*blue, 2);
    const auto firstPixels = pixelsOf(first.get());
    // Held through cairo's own count after the handle is gone, as a context or a caller may.
    cairo_surface_t* kept = cairo_surface_reference(first.get());
    first.reset();
    auto white = box(screen, UIColor::white());
    auto second = ViewRenderer::render(*white, 2);
    auto third = ViewRenderer::render(*white, 2);
    EXPECT_NE(second.get(), kept);
    EXPECT_NE(third.get(), kept);
    EXPECT_EQ(pixelsOf(kept), firstPixels);
    cairo_surface_destroy(kept);
    EXPECT_EQ(pixelsOf(second.get()), pixelsOf(third.get())) << "two frames held at once are two surfaces";
}

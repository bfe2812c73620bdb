#pragma once
// Draws a view tree into a Cairo image surface at a screen scale: shadows, backgrounds with
// rounded (and masked) corners, clipping, custom drawing (text, images), subviews, borders,
// transforms and opacity. Headless screenshots, golden tests and the desktop window use it.

#include "UIKit/CGRect.h"

#include <filesystem>
#include <memory>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace UIKit {

class UIView;

class ViewRenderer {
public:
    using Surface = std::shared_ptr<cairo_surface_t>;

    // The view and its subtree in its own bounds, at `scale` pixels per point (0: the screen's).
    static Surface render(UIView& view, CGFloat scale = 0);
    // Draws `view` into `context`, whose user space is the view's superview's bounds space.
    static void draw(UIView& view, cairo_t* context);
    // The picture as a PNG file's bytes (empty when it cannot be encoded), or written to a file.
    static std::string encodePNG(cairo_surface_t* surface);
    static bool writePNG(cairo_surface_t* surface, const std::filesystem::path& path);

    // Blurred shadow masks are kept by shape and blur; tests can start from nothing.
    static void clearShadowCache();
};

} // namespace UIKit

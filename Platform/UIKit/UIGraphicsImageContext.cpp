/*
 * Keeps a separate stack of Cairo bitmap contexts for each thread. Begin pushes an entry, End pops
 * it, and the functions in between work on the top one, so the two calls must be paired. The fill
 * colour belongs to the entry, so UIColor::setFill is defined here, where the stack can be
 * reached.
 */
#include "UIKit/UIGraphicsImageContext.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"

#include <cairo.h>
#include <cmath>
#include <vector>

namespace UIKit {

namespace {

// Has no destructor, so entries can be copied into the vector freely; UIGraphicsEndImageContext
// releases the handles. Both pointers are set together or both stay null.
struct ImageContext {
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;
    CGFloat scale = 1;
    CGColor fill{0, 0, 0, 1};
};

thread_local std::vector<ImageContext> contexts;

} // namespace

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale) {
    ImageContext context;
    context.scale = scale > 0 ? scale : UIScreen::main().scale();
    // Rounds up so that a partial pixel still has room: 10.5 points at scale 3 are 31.5, hence 32
    // pixels.
    const int width = int(std::ceil(size.width * context.scale)),
              height = int(std::ceil(size.height * context.scale));
    if (width > 0 && height > 0) {
        context.surface =
            cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
        context.cairo = cairo_create(context.surface);
        cairo_scale(context.cairo, context.scale, context.scale);
    }
    // An empty context is pushed too, so that its End call does not pop an outer one.
    contexts.push_back(context);
}

cairo_t* UIGraphicsGetCurrentContext() {
    return contexts.empty() ? nullptr : contexts.back().cairo;
}

std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext() {
    if (contexts.empty() || !contexts.back().surface)
        return nullptr;
    const ImageContext& context = contexts.back();
    cairo_surface_flush(context.surface);
    // The image keeps a copy, so later drawing into the context does not change it.
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(context.surface),
                                   cairo_image_surface_get_height(context.surface));
    cairo_t* cairo = cairo_create(copy);
    cairo_set_source_surface(cairo, context.surface, 0, 0);
    // Copies alpha along with colour; an opaque RGB24 context arrives with full alpha in every
    // pixel.
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    // The image takes over the reference to `copy`, so it is not destroyed here.
    return UIImage::fromBitmap(copy, context.scale);
}

void UIGraphicsEndImageContext() {
    if (contexts.empty())
        return;
    ImageContext& context = contexts.back();
    if (context.cairo) {
        cairo_destroy(context.cairo);
        cairo_surface_destroy(context.surface);
    }
    contexts.pop_back();
}

void UIRectFill(CGRect rect) {
    cairo_t* cairo = UIGraphicsGetCurrentContext();
    if (!cairo)
        return;
    const CGColor& fill = contexts.back().fill;
    cairo_save(cairo);
    // With the default operator, filling with a clear colour would change nothing; SOURCE makes it
    // erase.
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cairo, fill.red, fill.green, fill.blue, fill.alpha);
    cairo_rectangle(cairo, rect.minX(), rect.minY(), rect.width(), rect.height());
    cairo_fill(cairo);
    cairo_restore(cairo);
}

// Without an open context the colour is dropped, and a context opened later starts with opaque
// black.
void UIColor::setFill() const {
    if (!contexts.empty())
        contexts.back().fill = cgColor();
}

} // namespace UIKit

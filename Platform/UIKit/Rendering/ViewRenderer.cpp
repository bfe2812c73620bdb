/*
 * Paints a view tree into a Cairo surface and turns surfaces into PNG data. A frame takes a
 * surface, looks for the last view that hides all before it, clears old pixels if no such view
 * exists, then draws the tree from back to front by recursion. Shadows are blurred once and kept
 * as masks in a process-wide cache, which is used without a lock, so drawing must not run on two
 * threads at once. A released frame surface goes into a single spare slot, guarded by a mutex, for
 * the next frame of that size.
 */
#include "UIKit/Rendering/ViewRenderer.h"

#include "Foundation/Concurrency/Mutex.h"
#include "UIKit/CALayer.h"
#include "UIKit/Rendering/PNGWriter.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstddef>
#include <fmt/format.h>
#include <list>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace UIKit {

namespace {

// A rounded rectangle whose unmasked corners stay square.
void addRoundedRect(cairo_t* cr, const CGRect& r, CGFloat radius, CACornerMask corners) {
    // Half the shorter side is the most that fits: a 100 by 20 box asked for radius 30 gets 10,
    // and its ends become half circles.
    radius = std::clamp<CGFloat>(radius, 0, std::min(r.size.width, r.size.height) / 2);
    const CGFloat x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    if (radius <= 0) {
        cairo_rectangle(cr, x0, y0, r.size.width, r.size.height);
        return;
    }
    // An arc of radius 0 adds just the corner point, so square and round corners share the code
    // below.
    auto corner = [&](CACornerMask which) { return contains(corners, which) ? radius : 0.0; };
    const CGFloat tl = corner(CACornerMask::layerMinXMinYCorner),
                  tr = corner(CACornerMask::layerMaxXMinYCorner);
    const CGFloat bl = corner(CACornerMask::layerMinXMaxYCorner),
                  br = corner(CACornerMask::layerMaxXMaxYCorner);
    // Without a new sub-path, Cairo would draw a line from the previous current point to the first
    // arc. The arcs then go from the top right down and round, and Cairo joins them with the
    // straight edges.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - tr, y0 + tr, tr, -M_PI / 2, 0);
    cairo_arc(cr, x1 - br, y1 - br, br, 0, M_PI / 2);
    cairo_arc(cr, x0 + bl, y1 - bl, bl, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + tl, y0 + tl, tl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void addPath(cairo_t* cr, const CGPath& path) {
    // Adds to the current path without painting, leaving the caller to fill it. A curve's first
    // two points are its controls and the third its end.
    for (const auto& e : path.elements) {
        switch (e.type) {
        case CGPathElement::Type::moveToPoint:
            cairo_move_to(cr, e.points[0].x, e.points[0].y);
            break;
        case CGPathElement::Type::addLineToPoint:
            cairo_line_to(cr, e.points[0].x, e.points[0].y);
            break;
        case CGPathElement::Type::addCurveToPoint:
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                           e.points[2].y);
            break;
        case CGPathElement::Type::closeSubpath:
            cairo_close_path(cr);
            break;
        }
    }
}

void setColor(cairo_t* cr, const CGColor& c, CGFloat alpha = 1) {
    // The two alphas multiply: a colour of alpha 0.5 at opacity 0.4 is painted at 0.2.
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * alpha);
}

// Three box blurs approximate a Gaussian of standard deviation sigma (the SVG filter recipe).
void blurAlpha(unsigned char* data, int width, int height, int stride, double sigma) {
    // For sigma 4 this is floor(7.52 + 0.5), a box 8 pixels wide.
    const int box = std::max(1, static_cast<int>(std::floor(sigma * 3 * std::sqrt(2 * M_PI) / 4 + 0.5)));
    std::vector<unsigned char> line(static_cast<std::size_t>(std::max(width, height)));
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            for (int round = 0; round < 3; ++round) {
                // The window is left + 1 + right pixels, which adds up to the box: 4 + 1 + 3 for a
                // width of 8, 2 + 1 + 2 for 5.
                const int left = box / 2, right = box - left - 1;
                int sum = 0;
                for (int k = -left; k <= right; ++k)
                    sum += (k >= 0 && k < length) ? at(i, k) : 0;
                for (int k = 0; k < length; ++k) {
                    // Results go to `line` first because the sliding sum still has to subtract
                    // original values behind k. Each step adds the pixel entering the window and
                    // removes the one leaving it, so the cost does not grow with the box. Pixels
                    // past either end count as 0.
                    line[k] = static_cast<unsigned char>(sum / box);
                    const int add = k + right + 1, remove = k - left;
                    sum += (add < length ? at(i, add) : 0) - (remove >= 0 ? at(i, remove) : 0);
                }
                for (int k = 0; k < length; ++k)
                    at(i, k) = line[k];
            }
        }
    };
    // Blurring rows and then columns gives the two-dimensional blur. The accessor returns a
    // reference, so one pass routine reads and writes in both directions.
    pass(height, width, [&](int y, int x) -> unsigned char& { return data[y * stride + x]; });
    pass(width, height, [&](int x, int y) -> unsigned char& { return data[y * stride + x]; });
}

// Copies share one surface, so a mask dropped from the cache stays alive while a caller still
// draws with it.
struct ShadowMask {
    std::shared_ptr<cairo_surface_t> surface;
    double padding = 0; // device pixels around the shape's box
};

// Least recently used cache: `order` runs from newest to oldest and `index` finds a list node by
// key. List iterators survive moves within the list, so a hit needs no change to the index, but
// insertions and removals must touch both.
struct ShadowCache {
    std::list<std::pair<std::string, ShadowMask>> order;
    std::unordered_map<std::string, decltype(order)::iterator> index;
};
// Never deleted, so it stays usable while other static objects are destroyed at exit.
ShadowCache& shadowCache() {
    static ShadowCache* cache = new ShadowCache();
    return *cache;
}

// The blurred alpha of the shadow shape, at device resolution, cached by shape and blur.
ShadowMask shadowMask(const CALayer& layer, const CGRect& bounds, double scale) {
    const CGRect shape = layer.shadowPath() ? layer.shadowPath()->boundingBox() : bounds;
    // The blur works in device pixels: a shadow radius of 4 at scale 2 gives sigma 8.
    const double sigma = layer.shadowRadius() * scale;
    // The key leaves out position, colour, opacity and offset, which drawShadow applies later, so
    // equal shapes in different places share a mask. Path points are taken relative to the box for
    // the same reason. Anything else that comes to affect the mask's pixels must be added here.
    std::string key = fmt::format("{}x{}@{} r{} m{} s{}", shape.size.width, shape.size.height, scale,
                                  layer.cornerRadius(), static_cast<unsigned>(layer.maskedCorners()), sigma);
    if (layer.shadowPath())
        for (const auto& e : layer.shadowPath()->elements)
            key += fmt::format(";{}:{},{},{},{},{},{}", static_cast<int>(e.type),
                               e.points[0].x - shape.origin.x, e.points[0].y - shape.origin.y,
                               e.points[1].x - shape.origin.x, e.points[1].y - shape.origin.y,
                               e.points[2].x - shape.origin.x, e.points[2].y - shape.origin.y);
    auto& cache = shadowCache();
    if (auto it = cache.index.find(key); it != cache.index.end()) {
        // Moves the hit to the front without invalidating its iterator, so it is the last to be
        // evicted.
        cache.order.splice(cache.order.begin(), cache.order, it->second);
        return it->second->second;
    }
    // Leaves room for the blur to fade out: sigma 8 gives 25 pixels on each side, so a shape 100
    // wide at scale 2 needs a mask of 250.
    const double padding = std::ceil(3 * sigma) + 1;
    const int width = static_cast<int>(std::ceil(shape.size.width * scale + 2 * padding));
    const int height = static_cast<int>(std::ceil(shape.size.height * scale + 2 * padding));
    ShadowMask mask{{cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(width, 1), std::max(height, 1)),
                     cairo_surface_destroy},
                    padding};
    cairo_t* cr = cairo_create(mask.surface.get());
    // Cairo applies the latest transform first: the shape's corner moves to the origin, is scaled,
    // and then shifts by the padding, which is already in device pixels.
    cairo_translate(cr, padding, padding);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -shape.origin.x, -shape.origin.y);
    if (layer.shadowPath())
        addPath(cr, *layer.shadowPath());
    else
        addRoundedRect(cr, bounds, layer.cornerRadius(), layer.maskedCorners());
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Pending drawing must reach memory before the bytes are changed directly, and Cairo must be
    // told afterwards that they changed.
    cairo_surface_flush(mask.surface.get());
    // Up to this sigma the box would be one pixel wide and the blur would change nothing.
    if (sigma > 0.2)
        blurAlpha(cairo_image_surface_get_data(mask.surface.get()), width, height,
                  cairo_image_surface_get_stride(mask.surface.get()), sigma);
    cairo_surface_mark_dirty(mask.surface.get());
    cache.order.emplace_front(key, mask);
    cache.index[key] = cache.order.begin();
    // The 257th mask pushes out the oldest. Its index entry goes first, because the key is read
    // from the list node about to be freed.
    if (cache.order.size() > 256) {
        cache.index.erase(cache.order.back().first);
        cache.order.pop_back();
    }
    return mask;
}

// True when user space maps to device pixels by a positive uniform scale and a translation.
bool isAxisAligned(cairo_t* cr, double& scale) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Set even when the answer is false; drawShadow then works out a scale of its own.
    scale = m.xx;
    return m.xy == 0 && m.yx == 0 && m.xx > 0 && std::abs(m.xx - m.yy) < 1e-9;
}

// An opaque background covers the shadow everywhere but near its edges: leave out the cross
// between the rounded corners, on whole device pixels so the clip stays a set of boxes.
void clipOutCoveredMiddle(cairo_t* cr, double x0, double y0, double x1, double y1, double radius) {
    // Works in device pixels and rounds inwards, so the part left out stays under the background.
    // With x from 10.4 to 50.6 and radius 8, the middle column runs from 19 to 42 and the wide arm
    // from 11 to 50.
    radius = std::min(radius, std::min(x1 - x0, y1 - y0) / 2);
    const double ax0 = std::ceil(x0 + radius), ax1 = std::floor(x1 - radius);
    const double by0 = std::ceil(y0 + radius), by1 = std::floor(y1 - radius);
    const double ox0 = std::ceil(x0), ox1 = std::floor(x1), oy0 = std::ceil(y0), oy1 = std::floor(y1);
    // With no whole pixel between the corners there is no cross to cut out, and the shadow is
    // drawn without this clip.
    if (ax1 <= ax0 || by1 <= by0)
        return;
    // Under the even-odd rule the cross inside this huge rectangle becomes a hole, so the clip
    // keeps what lies outside it.
    cairo_rectangle(cr, -1e5, -1e5, 2e5, 2e5);
    const double cross[][2] = {{ax0, oy0}, {ax0, by0}, {ox0, by0}, {ox0, by1}, {ax0, by1}, {ax0, oy1},
                               {ax1, oy1}, {ax1, by1}, {ox1, by1}, {ox1, by0}, {ax1, by0}, {ax1, oy0}};
    cairo_move_to(cr, cross[0][0], cross[0][1]);
    for (const auto& point : cross)
        cairo_line_to(cr, point[0], point[1]);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void drawShadow(cairo_t* cr, const CALayer& layer, const CGRect& bounds, bool opaqueBackground) {
    double scale = 1;
    const bool aligned = isAxisAligned(cr, scale);
    // Under rotation or uneven scaling, the mask's scale is the device length of one horizontal
    // unit: 2 for a quarter turn at scale 2. The lower bound keeps 1 / scale finite.
    if (!aligned) {
        double dx = 1, dy = 0;
        cairo_user_to_device_distance(cr, &dx, &dy);
        scale = std::max(1e-3, std::hypot(dx, dy));
    }
    const ShadowMask mask = shadowMask(layer, bounds, scale);
    const CGRect shape = layer.shadowPath() ? layer.shadowPath()->boundingBox() : bounds;
    cairo_save(cr);
    double x = shape.origin.x + layer.shadowOffset().width, y = shape.origin.y + layer.shadowOffset().height;
    setColor(cr, layer.shadowColor().value_or(CGColor{0, 0, 0, 1}), layer.shadowOpacity());
    if (aligned) {
        // The corners must be converted before the matrix is reset below, which drops the mapping
        // from user space.
        double x0 = bounds.minX(), y0 = bounds.minY(), x1 = bounds.maxX(), y1 = bounds.maxY();
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        // Whole device pixels keep Pixman on its fast unscaled path.
        cairo_user_to_device(cr, &x, &y);
        cairo_identity_matrix(cr);
        x = std::round(x);
        y = std::round(y);
        // The hole comes from the layer's bounds without the shadow offset, since it is the
        // background that hides the shadow.
        if (opaqueBackground && !layer.shadowPath())
            clipOutCoveredMiddle(cr, x0, y0, x1, y1, layer.cornerRadius() * scale);
    } else {
        // The mask is already in device pixels, so it is scaled back by 1 / scale and the
        // remaining matrix supplies the rotation. The position is in the translation now, hence x
        // and y become 0.
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1 / scale, 1 / scale);
        x = y = 0;
    }
    // Taking off the padding puts the shape itself, not its blurred margin, at x and y.
    cairo_mask_surface(cr, mask.surface.get(), x - mask.padding, y - mask.padding);
    cairo_restore(cr);
}

// Without a path, the background is what casts the shadow, so a layer with a clear background
// casts none.
bool hasShadowShape(const CALayer& layer) {
    return layer.shadowPath() || (layer.backgroundColor() && layer.backgroundColor()->alpha > 0);
}

// The last view, in painting order, whose own background or picture covers the whole surface
// opaquely: nothing painted before it shows, so a frame leaves that out, and the surface needs
// no clearing.
struct Backdrop {
    const UIView* view = nullptr;     // cleared once drawing reaches it
    std::vector<const UIView*> above; // its ancestors, whose later painting still shows
};

bool coversSurface(const cairo_matrix_t& m, const CGRect& bounds, int width, int height) {
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0)
        return false;
    // Maps both corners to device pixels and compares without tolerance: bounds 0 to 100 at scale
    // 2 cover a surface 200 wide, but not one of 201. A false answer merely costs extra painting,
    // while a wrong true would leave stale pixels.
    return m.xx * bounds.minX() + m.x0 <= 0 && m.yy * bounds.minY() + m.y0 <= 0 &&
           m.xx * bounds.maxX() + m.x0 >= width && m.yy * bounds.maxY() + m.y0 >= height;
}

// An image view whose opaque picture fills the surface, within its bounds where they clip (not
// a subclass, which may draw something else).
bool picturesSurface(const UIView& view, const cairo_matrix_t& matrix, int width, int height) {
    if (typeid(view) != typeid(UIImageView))
        return false;
    const auto* imageView = static_cast<const UIImageView*>(&view);
    if (!imageView->image())
        return false;
    const CALayer& layer = *view.layer();
    // Clipping to rounded or smaller bounds would leave part of the surface without the picture.
    if (layer.masksToBounds() &&
        !(layer.cornerRadius() <= 0 && coversSurface(matrix, view.bounds(), width, height)))
        return false;
    const auto& image = *imageView->image();
    return image.paintsOpaquely(matrix,
                                UIImageView::imageRect(image.size(), view.bounds(), view.contentMode()),
                                CGRect(0, 0, width, height));
}

// `matrix` maps the view's superview's bounds space to device pixels.
void findBackdrop(const UIView& view, cairo_matrix_t matrix, int width, int height,
                  std::vector<const UIView*>& path, Backdrop& found) {
    // A view below full opacity is drawn through a group, which nothing inside makes opaque.
    if (view.isHidden() || view.alpha() < 1)
        return;
    const CGAffineTransform t = view.transformToSuperview();
    const cairo_matrix_t local{t.a, t.b, t.c, t.d, t.tx, t.ty};
    // Applies the view's own transform first, then its ancestors'. The matrix is passed by value,
    // so siblings each start from their parent's.
    cairo_matrix_multiply(&matrix, &local, &matrix);
    const CALayer& layer = *view.layer();
    const bool covers = layer.cornerRadius() <= 0 && coversSurface(matrix, view.bounds(), width, height);
    if ((covers && layer.backgroundColor() && layer.backgroundColor()->alpha >= 1) ||
        picturesSurface(view, matrix, width, height)) {
        // Views are visited in painting order, so a later match replaces an earlier one and the
        // last wins. The path is copied because it changes as the walk goes on.
        found.view = &view;
        found.above = path;
    }
    // Clipped to less than the surface, nothing inside covers it.
    if (layer.masksToBounds() && !covers)
        return;
    // Listed as an ancestor just while its subviews are searched, then removed before its
    // siblings' turn.
    path.push_back(&view);
    for (const auto& subview : view.subviews())
        findBackdrop(*subview, matrix, width, height, path, found);
    path.pop_back();
}

// Draws the view and its subtree, leaving out what `backdrop` (if any) hides.
void drawTree(UIView& view, cairo_t* cr, Backdrop* backdrop) {
    if (view.isHidden() || view.alpha() <= 0)
        return;
    // Its shadow, background and content, which come before its subviews.
    bool ownPainting = true;
    // Until the backdrop is reached, its ancestors paint nothing of their own but still lead down
    // to it, and other subtrees are skipped whole. Reaching it clears the pointer, so from there
    // on drawing is normal.
    if (backdrop && backdrop->view) {
        if (&view == backdrop->view)
            backdrop->view = nullptr;
        else if (std::find(backdrop->above.begin(), backdrop->above.end(), &view) != backdrop->above.end())
            ownPainting = false;
        else
            return;
    }
    const CALayer& layer = *view.layer();
    const CGRect bounds = view.bounds();
    cairo_save(cr);
    const CGAffineTransform t = view.transformToSuperview();
    cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_transform(cr, &matrix);

    // The view and its subviews are painted together at full strength and faded once at the end.
    // Fading each separately would let overlapping parts show through one another.
    const bool group = view.alpha() < 1;
    if (group)
        cairo_push_group(cr);
    // Drawn before the clip is set, so masksToBounds does not cut the shadow off. Inside a group
    // the covered middle is kept, because the faded background lets it show.
    if (ownPainting && layer.drawsShadow() && hasShadowShape(layer))
        drawShadow(cr, layer, bounds,
                   !group && layer.backgroundColor() && layer.backgroundColor()->alpha >= 1);
    if (auto background = layer.backgroundColor(); ownPainting && background && background->alpha > 0) {
        addRoundedRect(cr, bounds, layer.cornerRadius(), layer.maskedCorners());
        setColor(cr, *background);
        cairo_fill(cr);
    }
    // Limits the clip to content and subviews; it ends before the border is stroked.
    cairo_save(cr);
    if (layer.masksToBounds()) {
        addRoundedRect(cr, bounds, layer.cornerRadius(), layer.maskedCorners());
        cairo_clip(cr);
    }
    if (ownPainting) {
        // Keeps changes that the view's draw makes to the context from reaching its subviews.
        cairo_save(cr);
        view.draw(cr, bounds);
        cairo_restore(cr);
    }
    view.clearNeedsDisplay();
    for (const auto& subview : view.subviews())
        drawTree(*subview, cr, backdrop);
    cairo_restore(cr);
    if (layer.borderWidth() > 0 && layer.borderColor().alpha > 0) {
        // Inside the bounds, above the subviews.
        const CGFloat w = layer.borderWidth();
        // A stroke lies half on each side of its path. For width 2 and radius 10 the path is inset
        // by 1 with radius 9, so the outer edge follows the bounds at radius 10.
        addRoundedRect(cr, bounds.insetBy(w / 2, w / 2), std::max<CGFloat>(0, layer.cornerRadius() - w / 2),
                       layer.maskedCorners());
        cairo_set_line_width(cr, w);
        setColor(cr, layer.borderColor());
        cairo_stroke(cr);
    }
    if (group) {
        // Ends the temporary surface and brings back the earlier state before it is painted with
        // the view's opacity.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, view.alpha());
    }
    cairo_restore(cr);
}

// A frame's surface once nobody holds it any more: the next frame of its size draws into it
// instead of having a fresh one allocated and zeroed (5 MB for the phone's screen at 2×).
struct SpareSurface {
    Foundation::Mutex mutex;
    cairo_surface_t* surface VT_GUARDED_BY(mutex) = nullptr;
};
SpareSurface& spareSurface() {
    static auto* spare = new SpareSurface();
    return *spare;
}

void keepAsSpare(cairo_surface_t* surface) {
    // Another reference (a cairo context, a caller's own) may still read or draw into it.
    if (cairo_surface_get_reference_count(surface) == 1 &&
        cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        // The swap leaves the former spare in `surface`, to be destroyed below once the lock is
        // released, so at most one is kept. A surface that does not qualify just loses this
        // reference.
        auto& spare = spareSurface();
        Foundation::MutexLock lock(spare.mutex);
        std::swap(spare.surface, surface);
    }
    if (surface)
        cairo_surface_destroy(surface);
}

// A surface for a frame; `used` says whether it still holds an earlier frame.
ViewRenderer::Surface frameSurface(int width, int height, bool& used) {
    cairo_surface_t* surface = nullptr;
    {
        auto& spare = spareSurface();
        Foundation::MutexLock lock(spare.mutex);
        // Both dimensions must match exactly. Swapping with null empties the slot, so two frames
        // cannot get the same surface.
        if (spare.surface && cairo_image_surface_get_width(spare.surface) == width &&
            cairo_image_surface_get_height(spare.surface) == height)
            std::swap(surface, spare.surface);
    }
    used = surface != nullptr;
    if (!surface)
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // The custom deleter offers the surface back as the spare when its last holder lets go.
    return {surface, keepAsSpare};
}

} // namespace

// No backdrop here: the context belongs to the caller and the whole tree is painted, placed as in
// its superview.
void ViewRenderer::draw(UIView& view, cairo_t* cr) {
    drawTree(view, cr, nullptr);
}

ViewRenderer::Surface ViewRenderer::render(UIView& view, CGFloat scale) {
    if (scale <= 0)
        scale = UIScreen::main().scale();
    const CGRect bounds = view.bounds();
    // Rounds to whole pixels, 375.5 points at scale 2 giving 751, and keeps at least one so that
    // an empty view still yields a valid surface.
    const int width = std::max(1, static_cast<int>(std::lround(bounds.size.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(bounds.size.height * scale)));
    bool used = false;
    Surface surface = frameSurface(width, height, used);
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, scale, scale);
    // Draw the view at its own bounds origin, whatever its frame in a superview.
    const CGAffineTransform toSuper = view.transformToSuperview();
    // Cancels the transform drawTree applies on entry: a view placed at (20, 40) would otherwise
    // be drawn that far off. The translation above then brings the bounds origin to the surface's
    // corner.
    const CGAffineTransform inverse = toSuper.inverted();
    cairo_matrix_t matrix{inverse.a, inverse.b, inverse.c, inverse.d, inverse.tx, inverse.ty};
    cairo_translate(cr, -bounds.origin.x, -bounds.origin.y);
    cairo_transform(cr, &matrix);
    Backdrop backdrop;
    cairo_matrix_t device;
    // Read after the steps above, so findBackdrop starts from the same mapping as drawTree.
    cairo_get_matrix(cr, &device);
    std::vector<const UIView*> path;
    findBackdrop(view, device, width, height, path, backdrop);
    // A new surface starts transparent, but a reused one would show the last frame wherever this
    // one paints nothing. The operator must return to OVER, or the drawing that follows would
    // erase too.
    if (used && !backdrop.view) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    drawTree(view, cr, &backdrop);
    // The context holds a reference to the surface; left alive, it would stop keepAsSpare from
    // reusing it.
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

std::string ViewRenderer::encodePNG(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    // The project's own encoder reads just this pixel layout; other surfaces go through Cairo's
    // PNG writer below.
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32)
        return PNGWriter::encode(
            cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface));
    std::string png;
    // Captures nothing, so it converts to the C callback Cairo expects; the string travels as the
    // closure pointer.
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    // Drops partial output, so an empty string means failure here as it does for PNGWriter.
    if (cairo_surface_write_to_png_stream(surface, append, &png) != CAIRO_STATUS_SUCCESS)
        png.clear();
    return png;
}

bool ViewRenderer::writePNG(cairo_surface_t* surface, const std::filesystem::path& path) {
    // A failed encoding arrives as an empty string, which write refuses before opening the file.
    return PNGWriter::write(encodePNG(surface), path);
}

void ViewRenderer::clearShadowCache() {
    // Both parts are emptied together, since an index entry left behind would point to a freed
    // node.
    auto& cache = shadowCache();
    cache.index.clear();
    cache.order.clear();
}

} // namespace UIKit

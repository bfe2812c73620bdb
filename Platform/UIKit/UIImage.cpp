/*
 * Loads images from bundles, files or bytes and draws them through Cairo. The loading functions
 * meet in init, which yields either an SVG image, rasterised on demand for each pixel size, or a
 * bitmap with one fixed surface. Drawing asks placement for a raster that fits the device
 * rectangle, so that pixels can be copied one to one where possible. Rasters, resampled bitmaps
 * and opacity marks hang on the shared document or surface, so copies of an image reuse them, and
 * mutexes guard the caches that are filled later.
 */
#include "UIKit/UIImage.h"

#include "Foundation/Concurrency/Mutex.h"
#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIScreen.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace UIKit {

// An SVG document and the bitmaps it was rasterised to, by pixel size.
struct UIImage::Source {
    // Owned here: fromSVG hands over its reference, and the destructor gives it back.
    RsvgHandle* handle = nullptr;
    // rasterFor also renders while holding this, so one document is rendered by one thread at a
    // time.
    Foundation::Mutex mutex;
    std::map<std::pair<int, int>, std::shared_ptr<cairo_surface_t>> rasters VT_GUARDED_BY(mutex);
    ~Source() {
        if (handle)
            g_object_unref(handle);
    }
};

namespace {

// A bitmap filtered to the device sizes it was drawn at, most recent first, kept on the bitmap's
// surface (so an image's copies share it and it goes with the pixels). A photo shown smaller or
// larger than its pixels would otherwise be filtered again on every frame, which costs far more
// than copying the result; the same picture drawn at a few sizes keeps one for each.
struct Resampled {
    struct Entry {
        // Kept as fractions, because 100.3 and 100.6 both need 101 pixels but fill the last one
        // differently.
        double width, height; // device pixels the image's rectangle covers
        std::shared_ptr<cairo_surface_t> surface;
    };
    static constexpr std::size_t maximumEntries = 4;
    // 16,777,216 pixels, or 64 MiB at four bytes each, is the most that one entry may take.
    static constexpr double maximumPixelCount = 4096.0 * 4096.0;
    Foundation::Mutex mutex;
    std::vector<Entry> entries VT_GUARDED_BY(mutex);
};
// Cairo identifies user data by the address of the key, so the key's contents do not matter.
const cairo_user_data_key_t resampledKey{};

// An opaque raster's pixels seen as RGB24: Pixman copies a source without alpha where it would
// blend an ARGB32 one pixel by pixel, and the result is the same. Rasters never change once
// made, so each is looked at once, when it is made.
const cairo_user_data_key_t opaqueAliasKey{};

// Attaches the alias only when all pixels are fully opaque. After an early return nothing is
// attached, and opaqueAlias answers nullptr.
void noteOpacity(cairo_surface_t* surface) {
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return;
    // Finishes pending drawing, since the pixels are read straight from memory below.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        // Alpha is the top byte, so any value below 0xff000000 has alpha under 255, while opaque
        // black is exactly 0xff000000. The first such pixel ends the scan.
        for (int x = 0; x < width; ++x)
            if (row[x] < 0xff000000u)
                return;
    }
    // Shares the pixel memory instead of copying it, so the alias must not be used after `surface`
    // is gone.
    cairo_surface_t* alias =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, width, height, stride);
    if (cairo_surface_status(alias) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(alias);
        return;
    }
    // As user data of the surface, the alias is released along with it.
    cairo_surface_set_user_data(surface, &opaqueAliasKey, alias, [](void* alias) {
        cairo_surface_destroy(static_cast<cairo_surface_t*>(alias));
    });
}

// The RGB24 view of an opaque raster, or nullptr.
cairo_surface_t* opaqueAlias(cairo_surface_t* surface) {
    return static_cast<cairo_surface_t*>(cairo_surface_get_user_data(surface, &opaqueAliasKey));
}

Foundation::Mutex bundlesMutex;
std::vector<std::filesystem::path> assetBundles VT_GUARDED_BY(bundlesMutex);

// Named assets already read, by bundle, name and screen scale: images never change once made,
// so every screen that shows an asset shares one image and its rasters instead of reading and
// decoding the file again (a full-screen vector background costs milliseconds each time).
// Bundled assets are few, so the cache keeps them all; a missing asset is not remembered.
Foundation::Mutex namedMutex;
std::unordered_map<std::string, std::shared_ptr<UIImage>> namedImages VT_GUARDED_BY(namedMutex);

// Takes over the caller's reference without adding one, so the caller must not destroy the surface
// as well.
std::shared_ptr<cairo_surface_t> own(cairo_surface_t* surface) {
    return {surface, cairo_surface_destroy};
}

// A file that cannot be opened gives nullopt; an empty one gives empty data, which init turns
// down.
std::optional<Foundation::Data> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Foundation::Data(std::move(bytes));
}

bool looksLikeSVG(const Foundation::Data& data) {
    // Looks at no more than the first 512 bytes, so an `<svg` tag further on is recognised only if
    // `<?xml` appears within them.
    const std::string head(data.bytes().begin(),
                           data.bytes().begin() + std::min<std::size_t>(data.count(), 512));
    // The last three characters are the UTF-8 byte order mark, which may precede the markup just
    // as white space may.
    const auto first = head.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string::npos && head[first] == '<' &&
           (head.find("<svg") != std::string::npos || head.find("<?xml") != std::string::npos);
}

// Converts gdk-pixbuf's unpremultiplied RGB(A) rows into a premultiplied cairo ARGB32 surface.
cairo_surface_t* surfaceFromPixbuf(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), rowstride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* out = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows can end in padding, so each one is located by its stride. The cast makes the
        // multiplication run in size_t, where a large image does not overflow int.
        const guchar* src = pixels + static_cast<std::size_t>(y) * rowstride;
        auto* dst = reinterpret_cast<uint32_t*>(out + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x, src += channels) {
            const uint32_t a = alpha ? src[3] : 255;
            // Rounds to the nearest value: c = 200 with a = 128 gives (25600 + 127) / 255 = 100,
            // and a = 255 returns c unchanged.
            auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            dst[x] = a << 24 | premultiply(src[0]) << 16 | premultiply(src[1]) << 8 | premultiply(src[2]);
        }
    }
    // Cairo has to be told about pixels written directly, or it may go on using what it had
    // cached.
    cairo_surface_mark_dirty(surface);
    return surface;
}

struct Variant {
    std::filesystem::path file;
    CGFloat scale = 1;
};

// The files of one asset: an image set (Contents.json) or loose files name.svg, name@3x.png…
std::vector<Variant> findVariants(const std::filesystem::path& assets, const std::string& name,
                                  UIImageRenderingMode& mode) {
    std::vector<Variant> variants;
    std::error_code ec;
    const auto set = assets / (name + ".imageset");
    // An existing image set settles the matter: loose files are not considered, even if the set
    // lists nothing or cannot be parsed.
    if (std::filesystem::is_directory(set, ec)) {
        try {
            std::ifstream in(set / "Contents.json");
            const auto contents = nlohmann::json::parse(in);
            for (const auto& image : contents.value("images", nlohmann::json::array())) {
                if (!image.contains("filename"))
                    continue;
                const std::string scale = image.value("scale", "1x");
                // atof stops at the x, so "2x" gives 2. Text without a number gives 0, which is
                // raised to 1.
                variants.push_back(
                    {set / image["filename"].get<std::string>(), std::max(1.0, std::atof(scale.c_str()))});
            }
            const std::string intent =
                contents.value("/properties/template-rendering-intent"_json_pointer, "");
            if (intent == "template")
                mode = UIImageRenderingMode::alwaysTemplate;
            else if (intent == "original")
                mode = UIImageRenderingMode::alwaysOriginal;
        } catch (const nlohmann::json::exception&) {
            // A syntax error or a value of the wrong type discards the whole set, including
            // entries already collected.
            return {};
        }
        return variants;
    }
    for (const auto& [suffix, scale] : std::initializer_list<std::pair<const char*, CGFloat>>{
             {".svg", 1}, {"@3x.png", 3}, {"@2x.png", 2}, {".png", 1}, {".jpg", 1}})
        if (std::filesystem::is_regular_file(assets / (name + suffix), ec))
            variants.push_back({assets / (name + suffix), scale});
    return variants;
}

} // namespace

UIImage::~UIImage() = default;

void UIImage::setAssetBundles(std::vector<std::filesystem::path> bundles) {
    Foundation::MutexLock lock(bundlesMutex);
    assetBundles = std::move(bundles);
}

std::shared_ptr<UIImage> UIImage::named(const std::string& name) {
    std::vector<std::filesystem::path> bundles;
    {
        Foundation::MutexLock lock(bundlesMutex);
        // Copied so that the lock is not held while files are read.
        bundles = assetBundles;
    }
    // The order of the bundles decides: the first one that yields an image wins.
    for (const auto& bundle : bundles)
        if (auto image = named(name, bundle))
            return image;
    return nullptr;
}

std::shared_ptr<UIImage> UIImage::named(const std::string& name, const std::filesystem::path& bundle) {
    // Names are file names inside the bundle: nothing may climb out of it.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == "..")
        return nullptr;
    const CGFloat screenScale = UIScreen::main().scale();
    // The scale is part of the key because readNamed chooses among the variants by it.
    const std::string key = fmt::format("{}\n{}\n{}", bundle.string(), name, screenScale);
    {
        Foundation::MutexLock lock(namedMutex);
        if (auto found = namedImages.find(key); found != namedImages.end())
            return found->second;
    }
    // Read without the lock, so a slow decode does not hold up lookups of other names.
    auto image = readNamed(name, bundle, screenScale);
    if (!image)
        return nullptr;
    Foundation::MutexLock lock(namedMutex);
    // Another thread may have read it meanwhile: every caller gets the one kept.
    return namedImages.emplace(key, std::move(image)).first->second;
}

std::shared_ptr<UIImage> UIImage::readNamed(const std::string& name, const std::filesystem::path& bundle,
                                            CGFloat screenScale) {
    UIImageRenderingMode mode = UIImageRenderingMode::automatic;
    auto variants = findVariants(bundle / "Assets", name, mode);
    // Vector first, then the bitmap of the screen's scale, then larger ones, then smaller ones.
    std::stable_sort(variants.begin(), variants.end(), [screenScale](const Variant& a, const Variant& b) {
        // Lower ranks come first. On a 2x screen an SVG has −1, @2x has 0, @3x has 1 and a 1x file
        // 10 + 2 − 1 = 11; the added 10 places smaller bitmaps behind larger ones at ordinary
        // scales.
        auto rank = [screenScale](const Variant& v) {
            if (v.file.extension() == ".svg")
                return -1.0;
            return v.scale >= screenScale ? v.scale - screenScale : 10 + screenScale - v.scale;
        };
        return rank(a) < rank(b);
    });
    for (const auto& variant : variants) {
        auto data = readFile(variant.file);
        if (!data)
            continue;
        // A file that cannot be decoded gives way to the next best variant.
        if (auto image = init(*data, variant.scale)) {
            // The image is not in the cache yet, so no other holder sees this change.
            image->renderingMode_ = mode;
            return image;
        }
    }
    return nullptr;
}

std::shared_ptr<UIImage> UIImage::contentsOfFile(const std::filesystem::path& path) {
    auto data = readFile(path);
    if (!data)
        return nullptr;
    const std::string stem = path.stem().string();
    const CGFloat scale = stem.ends_with("@3x") ? 3 : stem.ends_with("@2x") ? 2 : 1;
    return init(*data, scale);
}

std::shared_ptr<UIImage> UIImage::init(const Foundation::Data& data, CGFloat scale) {
    // Written as a negation so that NaN is refused too.
    if (data.isEmpty() || !(scale > 0))
        return nullptr;
    // The scale is not passed on, since a vector image takes its size from the document.
    if (looksLikeSVG(data))
        return fromSVG(data);
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    bool tooLarge = false;
    // The signal arrives once the dimensions are known and before the pixels are allocated.
    // Multiplying as size_t matters: 50000 × 50000 is 2,500,000,000, beyond a 32-bit int.
    g_signal_connect(
        loader, "size-prepared", G_CALLBACK(+[](GdkPixbufLoader* l, int w, int h, gpointer flag) {
            if (w <= 0 || h <= 0 ||
                static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > UIImage::maximumPixelCount) {
                *static_cast<bool*>(flag) = true;
                gdk_pixbuf_loader_set_size(l, 1, 1); // skip allocating the huge bitmap
            }
        }),
        &tooLarge);
    GError* error = nullptr;
    bool ok = gdk_pixbuf_loader_write(loader, data.data(), data.count(), &error);
    // A loader must be closed before it is released, even after a failed write. The error pointer
    // is passed only if the write succeeded, because GLib expects it to be unset.
    ok = gdk_pixbuf_loader_close(loader, ok ? &error : nullptr) && ok;
    if (error)
        g_error_free(error);
    std::shared_ptr<UIImage> image;
    // The pixbuf belongs to the loader, so its pixels are converted before the loader is released.
    GdkPixbuf* pixbuf = ok && !tooLarge ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf)
        if (cairo_surface_t* surface = surfaceFromPixbuf(pixbuf))
            image = fromBitmap(surface, scale);
    g_object_unref(loader);
    return image;
}

// Takes ownership of `surface`. The scale divides the pixel size and must not be zero: 150 × 98
// pixels at scale 2 make an image of 75 × 49 points.
std::shared_ptr<UIImage> UIImage::fromBitmap(cairo_surface_t* surface, CGFloat scale) {
    auto image = std::make_shared<UIImage>();
    noteOpacity(surface);
    // Attached at this point alone, so resampled works only for surfaces that came through here.
    // The callback frees the cache with the surface.
    cairo_surface_set_user_data(surface, &resampledKey, new Resampled,
                                [](void* resampled) { delete static_cast<Resampled*>(resampled); });
    image->bitmap_ = own(surface);
    image->scale_ = scale;
    image->size_ = {cairo_image_surface_get_width(surface) / scale,
                    cairo_image_surface_get_height(surface) / scale};
    return image;
}

std::shared_ptr<UIImage> UIImage::fromSVG(const Foundation::Data& data) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(data.data(), data.count(), &error);
    if (!handle) {
        if (error)
            g_error_free(error);
        return nullptr;
    }
    auto source = std::make_shared<Source>();
    // From here on the Source releases the handle, so the early returns below need no cleanup.
    source->handle = handle;
    gdouble width = 0, height = 0;
    // Fails when width and height cannot be resolved to pixels, as with percentages; the view box
    // then supplies the size.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                             &viewBox);
        if (!hasViewBox)
            return nullptr;
        width = viewBox.width;
        height = viewBox.height;
    }
    // The negated test also turns away NaN, and the product is formed in double, where it cannot
    // wrap round.
    if (!(width > 0 && height > 0) || width * height > static_cast<double>(maximumPixelCount))
        return nullptr;
    auto image = std::make_shared<UIImage>();
    image->svg_ = source;
    image->size_ = {width, height};
    return image;
}

// Copies pointers, not pixels, so a raster made through one copy serves the others. A new field
// that affects drawing has to be added here, or the variants below lose it.
std::shared_ptr<UIImage> UIImage::copy() const {
    auto image = std::make_shared<UIImage>();
    image->svg_ = svg_;
    image->bitmap_ = bitmap_;
    image->size_ = size_;
    image->scale_ = scale_;
    image->renderingMode_ = renderingMode_;
    image->tintColor_ = tintColor_;
    return image;
}

std::shared_ptr<UIImage> UIImage::withRenderingMode(UIImageRenderingMode mode) const {
    auto image = copy();
    image->renderingMode_ = mode;
    return image;
}

// A colour makes drawsAsTemplate true whatever the mode, so the picture is drawn as a shape in
// that colour. With a null colour the image keeps its own colours.
std::shared_ptr<UIImage> UIImage::withTintColor(std::shared_ptr<UIColor> color) const {
    auto image = copy();
    image->tintColor_ = std::move(color);
    image->renderingMode_ = UIImageRenderingMode::alwaysOriginal;
    return image;
}

// The automatic mode counts as original here unless the image carries a tint.
bool UIImage::drawsAsTemplate() const {
    return tintColor_ != nullptr || renderingMode_ == UIImageRenderingMode::alwaysTemplate;
}

// The result is borrowed from the image or its document and must not be destroyed. A bitmap
// ignores the requested size, so callers read the real one from the surface.
cairo_surface_t* UIImage::rasterFor(int pixelWidth, int pixelHeight) const {
    if (bitmap_)
        return bitmap_.get();
    if (!svg_ || pixelWidth <= 0 || pixelHeight <= 0)
        return nullptr;
    Foundation::MutexLock lock(svg_->mutex);
    // A missing entry is inserted empty and filled under the same lock, so each size is rendered
    // once and kept as long as the document.
    auto& raster = svg_->rasters[{pixelWidth, pixelHeight}];
    if (!raster) {
        raster = own(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
        cairo_t* cr = cairo_create(raster.get());
        const RsvgRectangle viewport{0, 0, static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)};
        rsvg_handle_render_document(svg_->handle, cr, &viewport, nullptr);
        cairo_destroy(cr);
        noteOpacity(raster.get());
    }
    return raster.get();
}

namespace {

// `bitmap` filtered to cover deviceWidth × deviceHeight pixels from a whole-pixel origin, as
// drawing it scaled there would fill them; nullptr for a size too large to keep.
std::shared_ptr<cairo_surface_t> resampled(cairo_surface_t* bitmap, double deviceWidth, double deviceHeight) {
    auto* cache = static_cast<Resampled*>(cairo_surface_get_user_data(bitmap, &resampledKey));
    if (!cache || deviceWidth * deviceHeight > Resampled::maximumPixelCount)
        return nullptr;
    Foundation::MutexLock lock(cache->mutex);
    auto& entries = cache->entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Resampled::Entry& e) {
        // The tolerance absorbs rounding in the matrix, so 99.9999 finds the entry for 100.
        return std::abs(e.width - deviceWidth) < 0.01 && std::abs(e.height - deviceHeight) < 0.01;
    });
    if (it != entries.end()) {
        // Moves the hit to the front and the ones before it back by one: a hit on C turns A, B, C
        // into C, A, B. The last entry is thus the least recently used.
        std::rotate(entries.begin(), it, it + 1);
        return entries.front().surface;
    }
    // The 0.01 keeps 100.004 at 100 pixels, while 100.3 still takes 101. At least one pixel
    // remains for very small sizes.
    const int width = std::max(1, static_cast<int>(std::ceil(deviceWidth - 0.01)));
    const int height = std::max(1, static_cast<int>(std::ceil(deviceHeight - 0.01)));
    auto surface = own(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_t* cr = cairo_create(surface.get());
    // Scales by the exact size, not the rounded one: 1000 pixels shown at 250.5 use 0.2505, and
    // the 251st column is only half covered.
    cairo_scale(cr, deviceWidth / cairo_image_surface_get_width(bitmap),
                deviceHeight / cairo_image_surface_get_height(bitmap));
    cairo_set_source_surface(cr, bitmap, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    noteOpacity(surface.get());
    // Drops the least recently used size. A caller still drawing it holds its own reference.
    if (entries.size() == Resampled::maximumEntries)
        entries.pop_back();
    entries.insert(entries.begin(), {deviceWidth, deviceHeight, surface});
    return surface;
}

} // namespace

// The raster that drawing into a rectangle uses: rasterised or filtered for its device size,
// and whether it then lands one image pixel on each device pixel.
struct UIImage::Placement {
    cairo_surface_t* surface = nullptr;
    std::shared_ptr<cairo_surface_t> filtered; // keeps a filtered raster alive while it is drawn
    bool onePixelPerPixel = false;
};

UIImage::Placement UIImage::placement(const cairo_matrix_t& m, const CGRect& rect) const {
    Placement placed;
    // Vector images are rasterised at the device size of the rectangle, so they stay sharp.
    double deviceWidth = rect.size.width, deviceHeight = rect.size.height;
    // Applies scaling and rotation but no translation. A flip makes the results negative, hence
    // std::abs below.
    cairo_matrix_transform_distance(&m, &deviceWidth, &deviceHeight);
    placed.surface = rasterFor(static_cast<int>(std::ceil(std::abs(deviceWidth) - 0.01)),
                               static_cast<int>(std::ceil(std::abs(deviceHeight) - 0.01)));
    if (!placed.surface)
        return placed;
    const double pixelWidth = cairo_image_surface_get_width(placed.surface);
    const double pixelHeight = cairo_image_surface_get_height(placed.surface);
    // With rotation, skew or mirroring, image pixels cannot be copied straight onto device pixels.
    const bool upright = m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0;
    // A vector raster is rounded up, so it matches only near whole sizes: 100.5 device pixels get
    // a raster of 101, which is 0.5 off and fails.
    placed.onePixelPerPixel = upright && std::abs(m.xx * rect.size.width - pixelWidth) < 0.01 &&
                              std::abs(m.yy * rect.size.height - pixelHeight) < 0.01;
    // A bitmap drawn at another size than its own is filtered once for that size and kept.
    if (bitmap_ && upright && !placed.onePixelPerPixel)
        placed.filtered = resampled(bitmap_.get(), m.xx * rect.size.width, m.yy * rect.size.height);
    if (placed.filtered) {
        placed.surface = placed.filtered.get();
        // Holds for fractional sizes too, since the picture inside the raster is already scaled
        // and needs only to be copied.
        placed.onePixelPerPixel = true;
    }
    return placed;
}

// Tells whether draw, given the same matrix and rectangle, would cover `area` with opaque pixels.
// `area` is compared with transformed corners, so it is in device pixels. draw's alpha is not
// considered here; the caller has to allow for it.
bool UIImage::paintsOpaquely(const cairo_matrix_t& m, const CGRect& rect, const CGRect& area) const {
    if (size_.width <= 0 || size_.height <= 0 || rect.size.width <= 0 || rect.size.height <= 0 ||
        drawsAsTemplate())
        return false;
    const Placement placed = placement(m, rect);
    if (!placed.surface || !placed.onePixelPerPixel || !opaqueAlias(placed.surface))
        return false;
    // Drawn clipped to the rectangle, from the whole device pixel nearest its corner.
    double x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    cairo_matrix_transform_point(&m, &x0, &y0);
    cairo_matrix_transform_point(&m, &x1, &y1);
    // Must round just as draw does, or the answer would describe other pixels than those painted.
    const double left = std::round(x0), top = std::round(y0);
    const double right = left + cairo_image_surface_get_width(placed.surface),
                 bottom = top + cairo_image_surface_get_height(placed.surface);
    // What gets painted is the overlap of the clip and the raster. With x0 = 10.4 the raster
    // starts at 10, so `area` may begin no earlier than 10.4.
    return std::max(x0, left) <= area.minX() && std::max(y0, top) <= area.minY() &&
           std::min(x1, right) >= area.maxX() && std::min(y1, bottom) >= area.maxY();
}

void UIImage::draw(cairo_t* context, const CGRect& rect, const std::shared_ptr<UIColor>& tint,
                   CGFloat alpha) const {
    if (size_.width <= 0 || size_.height <= 0 || rect.size.width <= 0 || rect.size.height <= 0 || alpha <= 0)
        return;
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    const Placement placed = placement(m, rect);
    cairo_surface_t* surface = placed.surface;
    if (!surface)
        return;
    const bool onePixelPerPixel = placed.onePixelPerPixel;
    const double pixelWidth = cairo_image_surface_get_width(surface);
    const double pixelHeight = cairo_image_surface_get_height(surface);
    cairo_save(context);
    // Clipped while user space is still in force; after the switch to the identity matrix these
    // numbers would mean device pixels.
    cairo_rectangle(context, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(context);
    double x = rect.origin.x, y = rect.origin.y;
    if (onePixelPerPixel) {
        // One image pixel per device pixel: place it on whole pixels, unscaled (the fast path).
        cairo_user_to_device(context, &x, &y);
        cairo_identity_matrix(context);
        // A fractional offset would make the filter blend neighbouring pixels.
        x = std::round(x);
        y = std::round(y);
    } else {
        cairo_translate(context, x, y);
        // One unit now equals one image pixel, so the pattern can start at the origin.
        cairo_scale(context, rect.size.width / pixelWidth, rect.size.height / pixelHeight);
        x = y = 0;
    }
    // A template is drawn through the alpha of its pattern, so it keeps the ARGB32 surface.
    if (onePixelPerPixel && !drawsAsTemplate())
        if (cairo_surface_t* alias = opaqueAlias(surface))
            surface = alias;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t offset;
    // A pattern matrix maps user space to the pattern, so placing the picture at (x, y) takes a
    // negative translation.
    cairo_matrix_init_translate(&offset, -x, -y);
    cairo_pattern_set_matrix(pattern, &offset);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    if (drawsAsTemplate()) {
        // The image's own tint comes before the one passed in, and a built-in colour stands in
        // when both are null.
        const auto& color = tintColor_ ? tintColor_ : tint;
        const CGColor rgba = color ? color->cgColor() : CGColor{0, 0.478, 1, 1};
        cairo_set_source_rgba(context, rgba.red, rgba.green, rgba.blue, rgba.alpha * alpha);
        // Paints the colour through the picture's alpha; the picture's own colours have no effect.
        cairo_mask(context, pattern);
    } else {
        cairo_set_source(context, pattern);
        cairo_paint_with_alpha(context, alpha);
    }
    cairo_pattern_destroy(pattern);
    cairo_restore(context);
}

std::optional<Foundation::Data> UIImage::pngData() const {
    // Rounding undoes the division in fromBitmap, where a quotient such as 100 / 3 is not exact.
    const int width = static_cast<int>(std::lround(size_.width * scale_));
    const int height = static_cast<int>(std::lround(size_.height * scale_));
    cairo_surface_t* surface = rasterFor(width, height);
    if (!surface)
        return std::nullopt;
    const std::string png = ViewRenderer::encodePNG(surface);
    return Foundation::Data(std::string_view(png));
}

// Returns unpremultiplied ARGB with alpha in the top byte. Zero stands for a fully transparent
// pixel as well as for a position outside the image.
uint32_t UIImage::pixel(int x, int y) const {
    cairo_surface_t* surface = rasterFor(static_cast<int>(std::lround(size_.width * scale_)),
                                         static_cast<int>(std::lround(size_.height * scale_)));
    if (!surface || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return 0;
    cairo_surface_flush(surface);
    const auto* row = cairo_image_surface_get_data(surface) +
                      static_cast<std::size_t>(y) * cairo_image_surface_get_stride(surface);
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    const uint32_t a = argb >> 24;
    // Also keeps the division below from dividing by zero.
    if (a == 0)
        return 0;
    // Reverses premultiplication to within rounding: c = 100 at a = 128 gives (25500 + 64) / 128 =
    // 199, though 200 also premultiplies to 100. The minimum caps a component larger than its
    // alpha.
    auto unpremultiply = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | unpremultiply((argb >> 16) & 0xFF) << 16 | unpremultiply((argb >> 8) & 0xFF) << 8 |
           unpremultiply(argb & 0xFF);
}

} // namespace UIKit

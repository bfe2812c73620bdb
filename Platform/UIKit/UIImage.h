#pragma once
// A bitmap or vector picture with a size in points and a scale: named assets (PNG through
// gdk-pixbuf, SVG through librsvg, @2x/@3x variants, asset-catalogue image sets), images decoded
// from downloaded data, and the template rendering that draws only the shape in a tint colour.

#include "Foundation/Data.h"
#include "UIKit/CGRect.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace UIKit {

class UIColor;

enum class UIImageRenderingMode { automatic, alwaysOriginal, alwaysTemplate };

class UIImage {
public:
    // The empty image: size zero, draws nothing.
    UIImage() = default;
    ~UIImage();
    static std::shared_ptr<UIImage> make() { return std::make_shared<UIImage>(); }

    // The asset of that name in the bundle folder's "Assets" directory, or nullptr.
    static std::shared_ptr<UIImage> named(const std::string& name, const std::filesystem::path& bundle);
    // The asset in the first registered bundle that has it.
    static std::shared_ptr<UIImage> named(const std::string& name);
    static void setAssetBundles(std::vector<std::filesystem::path> bundles);
    // UIImage(data:scale:): PNG, JPEG, GIF, WebP… or SVG; nullptr for anything undecodable or
    // larger than `maximumPixelCount`.
    static std::shared_ptr<UIImage> init(const Foundation::Data& data, CGFloat scale = 1);
    static std::shared_ptr<UIImage> contentsOfFile(const std::filesystem::path& path);
    static constexpr std::size_t maximumPixelCount = 64u * 1024 * 1024;

    CGSize size() const { return size_; }
    CGFloat scale() const { return scale_; }
    UIImageRenderingMode renderingMode() const { return renderingMode_; }
    bool isVector() const { return svg_ != nullptr; }
    // The colour `withTintColor` gave it (drawn whatever the view's tint).
    const std::shared_ptr<UIColor>& tintColor() const { return tintColor_; }

    std::shared_ptr<UIImage> withRenderingMode(UIImageRenderingMode mode) const;
    std::shared_ptr<UIImage> withTintColor(std::shared_ptr<UIColor> color) const;
    // Drawn as a shape in a colour: template mode, or a colour from withTintColor.
    bool drawsAsTemplate() const;

    // Draws into `rect` (points, current user space of `context`); `tint` is the effective tint
    // colour for template images.
    void draw(cairo_t* context, const CGRect& rect, const std::shared_ptr<UIColor>& tint,
              CGFloat alpha = 1) const;
    // Whether drawing into `rect` under the user-to-device matrix `m` paints every pixel of the
    // device box `area` opaquely, so what lies below it there never shows.
    bool paintsOpaquely(const cairo_matrix_t& m, const CGRect& rect, const CGRect& area) const;
    // PNG of the pixels at the image's scale; nullopt for the empty image.
    std::optional<Foundation::Data> pngData() const;
    // ARGB (unpremultiplied) at pixel (x, y) of the bitmap at `scale`; for tests and tools.
    uint32_t pixel(int x, int y) const;

    UIImage(const UIImage&) = delete;
    UIImage& operator=(const UIImage&) = delete;

private:
    friend std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
    struct Source;
    std::shared_ptr<Source> svg_;             // vector source (shared between variants)
    std::shared_ptr<cairo_surface_t> bitmap_; // raster at scale_
    CGSize size_;
    CGFloat scale_ = 1;
    UIImageRenderingMode renderingMode_ = UIImageRenderingMode::automatic;
    std::shared_ptr<UIColor> tintColor_;
    std::shared_ptr<UIImage> copy() const;
    cairo_surface_t* rasterFor(int pixelWidth, int pixelHeight) const;
    struct Placement;
    Placement placement(const cairo_matrix_t& m, const CGRect& rect) const;
    static std::shared_ptr<UIImage> fromBitmap(cairo_surface_t* surface, CGFloat scale);
    static std::shared_ptr<UIImage> fromSVG(const Foundation::Data& data);
    static std::shared_ptr<UIImage> readNamed(const std::string& name, const std::filesystem::path& bundle,
                                              CGFloat screenScale);
};

} // namespace UIKit

#pragma once
// Names an image of the asset catalogue by a raw value (optionally under a namespace folder),
// with a visible fallback, a 16 × 16 point pink square, for an image that is missing.

#include "UIKit/UIImage.h"

#include <memory>
#include <optional>
#include <string>

namespace Foundation {
class Bundle;
}

namespace PlinthUI {

class ImageAsset {
public:
    virtual ~ImageAsset() = default;

    virtual std::string rawValue() const = 0;
    // The main bundle.
    virtual std::shared_ptr<Foundation::Bundle> bundle() const;
    // `namespace` is a C++ keyword, hence the underscore. None by default.
    virtual std::optional<std::string> namespace_() const { return std::nullopt; }
    // A 16 × 16 point image filled with system pink, made once.
    virtual std::shared_ptr<UIKit::UIImage> fallbackImage() const;
    // loadImage(), else fallbackImage().
    virtual std::shared_ptr<UIKit::UIImage> image() const;
    // The image named by `assetName()` in `bundle()`, or nullptr.
    virtual std::shared_ptr<UIKit::UIImage> loadImage() const;

    // The namespace, "/" and the raw value; the raw value alone without a namespace.
    std::string assetName() const;
};

} // namespace PlinthUI

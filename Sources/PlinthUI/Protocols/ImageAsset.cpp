/*
 * Resolves a named asset to an image in two steps: loadImage() looks the joined name up in the
 * bundle, and image() replaces a null result with a square drawn from SVG text. Both steps go
 * through virtual methods, so a conforming type can change the bundle, the namespace or the
 * fallback without overriding image().
 */
#include "PlinthUI/Protocols/ImageAsset.h"

#include "Foundation/Bundle.h"
#include "PlinthUI/Extensions/UIColorHelpers.h"

namespace PlinthUI {

std::shared_ptr<Foundation::Bundle> ImageAsset::bundle() const {
    return Foundation::Bundle::main();
}

std::string ImageAsset::assetName() const {
    const auto space = namespace_();
    return space ? *space + "/" + rawValue() : rawValue();
}

std::shared_ptr<UIKit::UIImage> ImageAsset::fallbackImage() const {
    // Drawn as a vector square so it stays sharp at every screen scale.
    static const std::shared_ptr<UIKit::UIImage> image = [] {
        const auto fill = "#" + rgbDisplayString(*UIKit::UIColor::systemPink());
        const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                                "<rect x=\"0\" y=\"0\" width=\"16\" height=\"16\" fill=\"" +
                                fill + "\"/></svg>";
        return UIKit::UIImage::init(Foundation::Data(std::string_view(svg)));
    }();
    return image;
}

std::shared_ptr<UIKit::UIImage> ImageAsset::loadImage() const {
    const auto folder = bundle();
    // A null bundle ends here as nullptr, which image() treats like a missing picture and answers
    // with the fallback.
    return folder ? UIKit::UIImage::named(assetName(), folder->bundlePath()) : nullptr;
}

std::shared_ptr<UIKit::UIImage> ImageAsset::image() const {
    if (auto loaded = loadImage())
        return loaded;
    return fallbackImage();
}

} // namespace PlinthUI

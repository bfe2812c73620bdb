/*
 * Finds an image by trying the bundle folders in turn and taking the first hit, so the list's
 * order decides which bundle wins.
 */
#include "VantraCore/Utilities/Localization/ImageLoader.h"

#include "Foundation/Bundle.h"

namespace VantraCore {

std::vector<std::filesystem::path> imageAssetBundles() {
    return {Foundation::Bundle::main()->bundlePath(), Foundation::Bundle::module()->bundlePath()};
}

std::shared_ptr<UIKit::UIImage> imageNamed(const std::string& name) {
    for (const auto& bundle : imageAssetBundles()) {
        if (auto found = UIKit::UIImage::named(name, bundle))
            return found;
    }
    // templateImage and originalImage dereference this result unchecked, so a miss must still give
    // an object.
    return UIKit::UIImage::make();
}

} // namespace VantraCore

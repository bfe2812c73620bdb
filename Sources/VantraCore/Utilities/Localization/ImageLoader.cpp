#include "VantraCore/Utilities/Localization/ImageLoader.h"

#include "Foundation/Bundle.h"

namespace VantraCore {

std::vector<std::filesystem::path> imageAssetBundles() {
    return {Foundation::Bundle::main()->bundlePath(), Foundation::Bundle::module()->bundlePath()};
}

} // namespace VantraCore

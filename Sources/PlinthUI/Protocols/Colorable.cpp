#include "PlinthUI/Protocols/Colorable.h"

#include "Foundation/Bundle.h"

namespace PlinthUI {

std::shared_ptr<Foundation::Bundle> Colorable::bundle() const {
    return Foundation::Bundle::main();
}

std::string Colorable::assetName() const {
    const auto space = namespace_();
    return space ? *space + "/" + rawValue() : rawValue();
}

// Named colours live in the UIKit layer's registry, which the asset loader fills from the
// bundles' catalogues; the registry holds one colour per name whatever bundle it came from.
std::shared_ptr<UIKit::UIColor> Colorable::loadColor() const {
    return UIKit::UIColor::named(assetName());
}

std::shared_ptr<UIKit::UIColor> Colorable::color() const {
    if (auto loaded = loadColor())
        return loaded;
    return fallbackColor();
}

} // namespace PlinthUI

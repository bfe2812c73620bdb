#pragma once
// How a navigation bar looks: its background (default translucent, opaque or transparent, with
// an optional colour), the hairline shadow under it, and the title's text attributes. A value:
// assigning it to a bar copies it.

#include "UIKit/NSAttributedString.h"

#include <memory>

namespace UIKit {

class UIColor;
class UIImage;

struct UINavigationBarAppearance {
    enum class Background { defaultBackground, opaque, transparent };

    UINavigationBarAppearance() { configureWithDefaultBackground(); }
    void configureWithDefaultBackground();
    void configureWithOpaqueBackground();
    void configureWithTransparentBackground();

    Background background = Background::defaultBackground;
    std::shared_ptr<UIColor> backgroundColor;
    std::shared_ptr<UIImage> backgroundImage;
    std::shared_ptr<UIColor> shadowColor;
    NSAttributedString::Attributes titleTextAttributes;
    NSAttributedString::Attributes largeTitleTextAttributes;
};

} // namespace UIKit

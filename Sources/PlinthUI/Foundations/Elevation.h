#pragma once
// A shadow as a designer specifies it (offset, blur, spread, colour, opacity) and the rule that
// turns it into a layer's shadow: radius = blur / 2.5, and with `useShadowPath` an explicit path
// grown by the spread.

#include "UIKit/CGFloat.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIEdgeInsets.h"

#include <memory>
#include <optional>

namespace UIKit {
class CALayer;
}

namespace PlinthUI {

struct Elevation {
    UIKit::CGFloat xOffset = 0;
    UIKit::CGFloat yOffset = 0;
    UIKit::CGFloat blur = 0;
    UIKit::CGFloat spread = 0;
    std::shared_ptr<UIKit::UIColor> color;
    float opacity = 0;
    bool useShadowPath = false;

    // Blur below 0 becomes 0; opacity is clamped to 0...1.
    Elevation(UIKit::CGFloat xOffset, UIKit::CGFloat yOffset, UIKit::CGFloat blur, UIKit::CGFloat spread,
              std::shared_ptr<UIKit::UIColor> color, float opacity, bool useShadowPath = false);

    // How far the shadow reaches beyond the layer's bounds on each side; zero without opacity.
    UIKit::UIEdgeInsets extent() const;
    // `cornerRadius` defaults to the layer's own.
    void apply(UIKit::CALayer& layer, std::optional<UIKit::CGFloat> cornerRadius = std::nullopt) const;

    bool operator==(const Elevation& other) const;
};

} // namespace PlinthUI

/*
 * Clamps a shadow description on construction, then either reports how far it reaches or writes it
 * to a layer.
 */
#include "PlinthUI/Foundations/Elevation.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIBezierPath.h"

#include <algorithm>

using namespace UIKit;

namespace PlinthUI {

Elevation::Elevation(CGFloat xOffset, CGFloat yOffset, CGFloat blur, CGFloat spread,
                     std::shared_ptr<UIColor> color, float opacity, bool useShadowPath)
    : xOffset(xOffset), yOffset(yOffset), blur(std::max(blur, 0.0)), spread(spread), color(std::move(color)),
      opacity(std::max(std::min(opacity, 1.0f), 0.0f)), useShadowPath(useShadowPath) {}

UIEdgeInsets Elevation::extent() const {
    // Written as a negation so that a NaN opacity also yields zero insets.
    if (!(opacity > 0))
        return {};
    const auto reach = blur + spread;
    // Blur 10, spread 2 and yOffset 4 give a reach of 12, so 8 at the top and 16 at the bottom. An
    // offset larger than the reach makes the opposite side negative.
    return {reach - yOffset, reach - xOffset, reach + yOffset, reach + xOffset};
}

void Elevation::apply(CALayer& layer, std::optional<CGFloat> cornerRadius) const {
    layer.setShadowOpacity(opacity);
    layer.setShadowColor(color ? std::optional<CGColor>(color->cgColor()) : std::nullopt);
    layer.setShadowOffset({xOffset, yOffset});
    layer.setShadowRadius(blur / 2.5);
    if (!useShadowPath)
        return;
    // The path is fixed to the current bounds, so apply has to run again after the layer is
    // resized.
    const auto bounds = layer.bounds();
    const CGRect rect{bounds.origin.x - spread, bounds.origin.y - spread, bounds.size.width + 2 * spread,
                      bounds.size.height + 2 * spread};
    auto radius = cornerRadius.value_or(layer.cornerRadius());
    // Radius 8 with spread 4 becomes 12, and a large negative spread stops at 0. Square corners
    // stay square.
    if (radius > 0)
        radius = std::max(radius + spread, 0.0);
    layer.setShadowPath(UIBezierPath::make(rect, radius)->cgPath());
}

bool Elevation::operator==(const Elevation& other) const {
    return xOffset == other.xOffset && yOffset == other.yOffset && blur == other.blur &&
           spread == other.spread && sameColor(color, other.color) && opacity == other.opacity &&
           useShadowPath == other.useShadowPath;
}

} // namespace PlinthUI

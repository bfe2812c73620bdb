/*
 * Fits a picture of a given point size into a display or window by taking the smaller of the two
 * axis ratios. The rectangle letterbox returns is the one toPoints expects, so drawing and pointer
 * input agree.
 */
#include "UIKitDesktop/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace UIKitDesktop::WindowGeometry {

using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::CGSize;

double fittingScale(CGSize usable, CGSize points) {
    if (points.width <= 0 || points.height <= 0 || usable.width <= 0 || usable.height <= 0)
        return 1;
    const double fit = std::min(usable.width / points.width, usable.height / points.height);
    // The result stays at a quarter or more, even where that no longer fits.
    if (fit < 1)
        return std::max(fit, 0.25);
    // A fit of 1.7 gives floor(3.4) / 2 = 1.5.
    return std::floor(fit * 2) / 2;
}

CGRect letterbox(CGSize window, CGSize points) {
    if (points.width <= 0 || points.height <= 0 || window.width <= 0 || window.height <= 0)
        return {0, 0, 0, 0};
    // Points 400x800 in a 1000x800 window: min(2.5, 1) = 1, so the picture starts at x = 300.
    const double scale = std::min(window.width / points.width, window.height / points.height);
    const double width = points.width * scale, height = points.height * scale;
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

CGPoint toPoints(const CGRect& picture, CGSize points, double x, double y) {
    if (picture.width() <= 0 || picture.height() <= 0)
        return {0, 0};
    return {std::clamp((x - picture.minX()) * points.width / picture.width(), 0.0, double(points.width)),
            std::clamp((y - picture.minY()) * points.height / picture.height(), 0.0, double(points.height))};
}

} // namespace UIKitDesktop::WindowGeometry

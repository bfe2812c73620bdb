/*
 * Converts colours to and from RGB numbers, mixes them and measures their contrast. Everything
 * that reads a colour goes through `rgbaComponents`; lightening and darkening are blends towards
 * white and black. Contrast is the ratio of two luminances, compared with the threshold for a WCAG
 * context and level.
 */
#include "PlinthUI/Extensions/UIColorHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace UIKit;

namespace PlinthUI {

namespace {

// sRGB component → linear light.
double inverseGammasRGB(double component) {
    // Dark components use the straight part of the curve, the rest the power part: 0.5 becomes
    // about 0.214.
    return component <= 0.03928 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1. Alpha is ignored, so a translucent colour
// counts as opaque.
double luminance(const UIColor& color) {
    const auto c = rgbaComponents(color);
    return 0.2126 * inverseGammasRGB(c.red) + 0.7152 * inverseGammasRGB(c.green) +
           0.0722 * inverseGammasRGB(c.blue);
}

} // namespace

RGBAComponents rgbaComponents(const UIColor& color) {
    RGBAComponents c;
    color.getRed(&c.red, &c.green, &c.blue, &c.alpha);
    return c;
}

// 0xFF8000 gives red 1, green 128/255 (about 0.502) and blue 0. Bits above the lowest 24 are
// ignored; opacity comes only from `alpha`.
std::shared_ptr<UIColor> colorWithRGB(std::uint32_t rgb, CGFloat alpha) {
    return UIColor::make(((rgb & 0xFF0000) >> 16) / 255.0, ((rgb & 0xFF00) >> 8) / 255.0,
                         (rgb & 0xFF) / 255.0, alpha);
}

std::string rgbDisplayString(const UIColor& color, const std::optional<std::string>& prefix,
                             bool isUppercase) {
    const auto c = rgbaComponents(color);
    char digits[16];
    // Rounding matters: 0.5 * 255 is 127.5, which prints as 80 where cutting off would print 7F.
    std::snprintf(digits, sizeof digits, isUppercase ? "%02X%02X%02X" : "%02x%02x%02x",
                  static_cast<int>(std::round(c.red * 255)), static_cast<int>(std::round(c.green * 255)),
                  static_cast<int>(std::round(c.blue * 255)));
    return prefix.value_or("") + digits;
}

std::shared_ptr<UIColor> blended(const std::shared_ptr<UIColor>& color, CGFloat by,
                                 const std::shared_ptr<UIColor>& with) {
    // Amounts outside 0 to 1 act as the nearest end, and at either end the given colour object
    // itself is returned, not a new one.
    const auto p = std::max(std::min(by, 1.0), 0.0);
    if (p == 0)
        return color;
    if (p == 1)
        return with;
    const auto a = rgbaComponents(*color);
    const auto b = rgbaComponents(*with);
    // Mixing 0.2 with 0.6 by 0.25 gives 0.15 + 0.15 = 0.3; alpha is mixed the same way.
    const auto mix = [p](CGFloat x, CGFloat y) { return x * (1 - p) + y * p; };
    return UIColor::make(mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue),
                         mix(a.alpha, b.alpha));
}

std::shared_ptr<UIColor> lightened(const std::shared_ptr<UIColor>& color, CGFloat by) {
    return blended(color, by, UIColor::white());
}

std::shared_ptr<UIColor> darkened(const std::shared_ptr<UIColor>& color, CGFloat by) {
    return blended(color, by, UIColor::black());
}

double contrastRatio(const UIColor& color, const UIColor& to) {
    const auto a = luminance(color);
    const auto b = luminance(to);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. Equal colours
    // give 1, white and black 1.05 / 0.05 = 21; the added 0.05 also keeps black from dividing by
    // zero.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool isSufficientContrast(const UIColor& color, const UIColor& to, WCAGContext context, WCAGLevel level) {
    // A NaN threshold compares false, so a level without one fails every pair.
    return contrastRatio(color, to) >= threshold(context, level);
}

} // namespace PlinthUI

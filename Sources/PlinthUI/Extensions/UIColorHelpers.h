#pragma once
// Colour arithmetic for the design system: components, colours from 0xRRGGBB numbers and back to
// hex text, mixing, lightening and darkening, and WCAG 2 relative luminance and contrast.

#include "PlinthUI/Foundations/WCAGContext.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace PlinthUI {

struct RGBAComponents {
    UIKit::CGFloat red = 0;
    UIKit::CGFloat green = 0;
    UIKit::CGFloat blue = 0;
    UIKit::CGFloat alpha = 0;
};

// Zeros for a colour that cannot be expressed in RGB.
RGBAComponents rgbaComponents(const UIKit::UIColor& color);
// UIColor(rgb:alpha:): bits above the lowest 24 are ignored.
std::shared_ptr<UIKit::UIColor> colorWithRGB(std::uint32_t rgb, UIKit::CGFloat alpha = 1);
// "ff8000", or with prefix "#" and upper case "#FF8000"; alpha is not written.
std::string rgbDisplayString(const UIKit::UIColor& color,
                             const std::optional<std::string>& prefix = std::nullopt,
                             bool isUppercase = false);
// Each component receiver × (1 - p) + other × p, p clamped to 0...1; p 0 is the receiver itself
// and p 1 the other colour itself.
std::shared_ptr<UIKit::UIColor> blended(const std::shared_ptr<UIKit::UIColor>& color, UIKit::CGFloat by,
                                        const std::shared_ptr<UIKit::UIColor>& with);
std::shared_ptr<UIKit::UIColor> lightened(const std::shared_ptr<UIKit::UIColor>& color, UIKit::CGFloat by);
std::shared_ptr<UIKit::UIColor> darkened(const std::shared_ptr<UIKit::UIColor>& color, UIKit::CGFloat by);

// 1 to 21, the same whichever colour is the receiver.
double contrastRatio(const UIKit::UIColor& color, const UIKit::UIColor& to);
bool isSufficientContrast(const UIKit::UIColor& color, const UIKit::UIColor& to, WCAGContext context,
                          WCAGLevel level);

} // namespace PlinthUI

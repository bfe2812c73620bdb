/*
 * Gives the contrast ratio a kind of content must reach, with threshold() picking the AA or AAA
 * lookup by level.
 */
#include "PlinthUI/Foundations/WCAGContext.h"

#include <limits>

namespace PlinthUI {

double thresholdAA(WCAGContext context) {
    return context == WCAGContext::normalText ? 4.5 : 3.0;
}

double thresholdAAA(WCAGContext context) {
    switch (context) {
    case WCAGContext::normalText:
        return 7.0;
    case WCAGContext::largeText:
        return 4.5;
    case WCAGContext::uiComponent:
        break;
    }
    // NaN makes ratio >= threshold false for any ratio; detect it with std::isnan, since it never
    // equals itself.
    return std::numeric_limits<double>::quiet_NaN();
}

double threshold(WCAGContext context, WCAGLevel level) {
    return level == WCAGLevel::AA ? thresholdAA(context) : thresholdAAA(context);
}

} // namespace PlinthUI

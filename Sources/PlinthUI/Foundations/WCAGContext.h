#pragma once
// What is drawn and at which conformance level, and the minimum contrast ratios WCAG 2 asks for.
// `uiComponent` has no AAA threshold (not a number), so no pair meets it.

namespace PlinthUI {

enum class WCAGContext { normalText, largeText, uiComponent };
enum class WCAGLevel { AA, AAA };

double thresholdAA(WCAGContext context);
double thresholdAAA(WCAGContext context);
double threshold(WCAGContext context, WCAGLevel level);

} // namespace PlinthUI

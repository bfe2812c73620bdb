#pragma once
// Whether a trait change calls for new fonts (text size or Bold Text) or crosses a layout
// breakpoint (size classes). No previous collection counts as a change for both.

#include "UIKit/UITraitCollection.h"

namespace Typorum {

bool hasDifferentFontAppearance(const UIKit::UITraitCollection& traits,
                                const UIKit::UITraitCollection* previous);
bool hasDifferentBreakpoint(const UIKit::UITraitCollection& traits, const UIKit::UITraitCollection* previous);

} // namespace Typorum

/*
 * Compares two trait collections on just the traits each question depends on, so a change in
 * another trait, such as light or dark style, gives false from both. The null test comes first
 * because the comparisons dereference the previous collection.
 */
#include "Typorum/Extensions/UITraitCollection+Typography.h"

namespace Typorum {

bool hasDifferentFontAppearance(const UIKit::UITraitCollection& traits,
                                const UIKit::UITraitCollection* previous) {
    return !previous || traits.preferredContentSizeCategory() != previous->preferredContentSizeCategory() ||
           traits.legibilityWeight() != previous->legibilityWeight();
}

bool hasDifferentBreakpoint(const UIKit::UITraitCollection& traits,
                            const UIKit::UITraitCollection* previous) {
    return !previous || traits.horizontalSizeClass() != previous->horizontalSizeClass() ||
           traits.verticalSizeClass() != previous->verticalSizeClass();
}

} // namespace Typorum

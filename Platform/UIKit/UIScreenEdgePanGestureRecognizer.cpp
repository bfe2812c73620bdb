/*
 * Narrows a pan to touches that land near a chosen edge of its view. Only the first contact is
 * tested; from there the inherited pan does the tracking.
 */
#include "UIKit/UIScreenEdgePanGestureRecognizer.h"

#include "UIKit/UITouch.h"
#include "UIKit/UIView.h"

namespace UIKit {

namespace {
bool has(UIRectEdge set, UIRectEdge edge) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(edge)) != 0;
}
} // namespace

void UIScreenEdgePanGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    UIPanGestureRecognizer::touchesBegan(touches, event);
    auto owner = view();
    // Once the pan has left the possible state, another finger away from the edge must not fail
    // it.
    if (touches.empty() || !owner || state() != State::possible)
        return;
    const CGPoint p = owner->convertFrom(touches.front()->locationInWindow(), nullptr);
    const CGRect b = owner->bounds();
    // One matching edge is enough. In a view 390 points wide, a touch at x = 372 is 18 from the
    // right edge and passes. With no edges chosen, every tested touch fails.
    const bool atEdge = (has(edges_, UIRectEdge::left) && p.x - b.minX() <= edgeWidth) ||
                        (has(edges_, UIRectEdge::right) && b.maxX() - p.x <= edgeWidth) ||
                        (has(edges_, UIRectEdge::top) && p.y - b.minY() <= edgeWidth) ||
                        (has(edges_, UIRectEdge::bottom) && b.maxY() - p.y <= edgeWidth);
    if (!atEdge)
        setState(State::failed);
}

} // namespace UIKit

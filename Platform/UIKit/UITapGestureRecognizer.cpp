/*
 * Turns touch callbacks into a tap: the start point is noted as touches begin, too many fingers or
 * too much movement fail the recognizer, and a touch that ends while nothing has failed recognizes
 * it once enough fingers and taps are counted.
 */
#include "UIKit/UITapGestureRecognizer.h"

#include "UIKit/UITouch.h"

#include <cmath>

namespace UIKit {

void UITapGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesBegan(touches, event);
    if (!touches.empty())
        start_ = touches.front()->locationInWindow();
    if (int(numberOfTouches()) > touchesRequired_)
        setState(State::failed);
}

void UITapGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesMoved(touches, event);
    if (state() != State::possible || touches.empty())
        return;
    const CGPoint p = touches.front()->locationInWindow();
    // Straight-line distance from the start: 6 across and 8 down is exactly 10 and still passes.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement)
        setState(State::failed);
}

void UITapGestureRecognizer::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesEnded(touches, event);
    if (state() != State::possible || touches.empty())
        return;
    if (int(numberOfTouches()) < touchesRequired_)
        return;
    if (touches.front()->tapCount() >= tapsRequired_)
        setState(State::recognized);
}

} // namespace UIKit

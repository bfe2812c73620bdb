/*
 * Turns one finger's touches into a pan by keeping its start point, last point and latest velocity
 * in window coordinates. They are converted to a view's coordinates only when asked for, so a
 * caller can measure against different views during the same drag. The base class handles each
 * touch event first, then this code updates the measurements and afterwards moves the state on.
 */
#include "UIKit/UIPanGestureRecognizer.h"

#include "UIKit/UITouch.h"
#include "UIKit/UIView.h"

#include <cmath>

namespace UIKit {

namespace {
Foundation::TimeInterval now() {
    return Foundation::Clock::current()->now();
}
// A window vector expressed in a view's coordinates (rotation and scale, no translation).
CGPoint vectorIn(const UIView* view, CGPoint v) {
    if (!view)
        return v;
    // Converting the origin as well and subtracting it cancels the view's position. For an
    // unscaled view at (100, 50), the vector (10, 0) converts to (-90, -50) and the origin to
    // (-100, -50), which leaves (10, 0).
    const CGPoint a = view->convertFrom(CGPoint{0, 0}, nullptr), b = view->convertFrom(v, nullptr);
    return {b.x - a.x, b.y - a.y};
}
} // namespace

void UIPanGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesBegan(touches, event);
    // A further finger must not move the start point, or the translation would jump in the middle
    // of a drag.
    if (touches.empty() || numberOfTouches() > 1)
        return;
    start_ = last_ = touches.front()->locationInWindow();
    lastTime_ = now();
    velocity_ = {};
}

void UIPanGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesMoved(touches, event);
    if (touches.empty())
        return;
    const CGPoint p = touches.front()->locationInWindow();
    const auto t = now();
    // Two moves at practically the same clock time would divide by about zero, so the earlier
    // velocity is kept. A move of 8 points in 0.016 s gives 500 points per second.
    if (const double dt = t - lastTime_; dt > 1e-6) {
        velocity_ = {(p.x - last_.x) / dt, (p.y - last_.y) / dt};
        lastTime_ = t;
    }
    last_ = p;
    if (state() == State::possible) {
        // The straight-line distance counts: 6 points across and 8 down make 10, which is enough
        // to begin. The start point stays, so the first translation reported includes those
        // points.
        if (std::hypot(p.x - start_.x, p.y - start_.y) >= hysteresis)
            setState(State::began);
    } else if (state() == State::began || state() == State::changed) {
        setState(State::changed);
    }
}

void UIPanGestureRecognizer::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesEnded(touches, event);
    // A finger resting before it lifts has no velocity left.
    if (now() - lastTime_ > 0.1)
        velocity_ = {};
    // The velocity is settled before the state changes, so code reacting to the end reads the
    // final value. A finger that never travelled far enough fails instead of ending.
    if (state() == State::began || state() == State::changed)
        setState(State::ended);
    else if (state() == State::possible)
        setState(State::failed);
}

void UIPanGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    velocity_ = {};
}

CGPoint UIPanGestureRecognizer::translation(const UIView* in) const {
    return vectorIn(in, {last_.x - start_.x, last_.y - start_.y});
}

void UIPanGestureRecognizer::setTranslation(CGPoint translation, const UIView* in) {
    const CGPoint w = in ? CGPoint{in->convert(translation, nullptr).x - in->convert(CGPoint{0, 0}, nullptr).x,
                                   in->convert(translation, nullptr).y - in->convert(CGPoint{0, 0}, nullptr).y}
                         : translation;
    // Moves the start point instead of the finger's position. With the last point at (120, 80),
    // setting zero puts the start there too, and later translations count from that point.
    start_ = {last_.x - w.x, last_.y - w.y};
}

CGPoint UIPanGestureRecognizer::velocity(const UIView* in) const {
    return vectorIn(in, velocity_);
}

} // namespace UIKit

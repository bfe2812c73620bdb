/*
 * Keeps a finger's current and previous points in window coordinates and converts them into a
 * view's coordinates on request.
 */
#include "UIKit/UITouch.h"

#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIWindow.h"

namespace UIKit {

UITouch::UITouch(std::shared_ptr<UIWindow> window, CGPoint location, Foundation::TimeInterval timestamp)
    : window_(window), location_(location), previous_(location), timestamp_(timestamp) {}

CGPoint UITouch::location(const UIView* in) const {
    return in ? in->convertFrom(location_, nullptr) : location_;
}
CGPoint UITouch::previousLocation(const UIView* in) const {
    return in ? in->convertFrom(previous_, nullptr) : previous_;
}

std::vector<std::shared_ptr<UIGestureRecognizer>> UITouch::gestureRecognizers() const {
    std::vector<std::shared_ptr<UIGestureRecognizer>> out;
    // Recognizers are held weakly, so those already destroyed are left out.
    for (const auto& w : recognizers_)
        if (auto g = w.lock())
            out.push_back(std::move(g));
    return out;
}

void UITouch::moveTo(CGPoint location, Phase phase, Foundation::TimeInterval timestamp) {
    // Must come before location_ is overwritten, or previous_ would equal the new point and
    // movement would read as zero.
    previous_ = location_;
    location_ = location;
    phase_ = phase;
    timestamp_ = timestamp;
}

} // namespace UIKit

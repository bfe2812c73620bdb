#pragma once
// Recognizes a dragging finger: begins once it has moved a few points, reports each move, and
// measures the translation and the velocity (from the last moves, on the current clock).

#include "UIKit/UIGestureRecognizer.h"

#include "Foundation/Clock.h"

namespace UIKit {

class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr CGFloat hysteresis = 10;

    CGPoint translation(const UIView* in) const;
    void setTranslation(CGPoint translation, const UIView* in);
    // Points per second in `in`'s coordinates.
    CGPoint velocity(const UIView* in) const;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;

private:
    CGPoint start_, last_, velocity_;
    Foundation::TimeInterval lastTime_ = 0;
};

} // namespace UIKit

#pragma once
// Recognizes one or more quick taps that stay within a small distance of where they began.

#include "UIKit/UIGestureRecognizer.h"

namespace UIKit {

class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    // How far a finger may wander before the tap fails.
    static constexpr double allowableMovement = 10;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches < 1 ? 1 : touches; }

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

private:
    int tapsRequired_ = 1;
    int touchesRequired_ = 1;
    CGPoint start_;
};

} // namespace UIKit

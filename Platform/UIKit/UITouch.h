#pragma once
// One finger on the screen during one touch sequence: where it is, in which phase, which view
// it was delivered to (fixed when it began), and which gesture recognizers see it.

#include "UIKit/CGPoint.h"

#include "Foundation/Clock.h"

#include <memory>
#include <vector>

namespace UIKit {

class UIView;
class UIWindow;
class UIGestureRecognizer;

class UITouch {
public:
    enum class Phase { began, moved, stationary, ended, cancelled };

    UITouch(std::shared_ptr<UIWindow> window, CGPoint locationInWindow, Foundation::TimeInterval timestamp);

    Phase phase() const { return phase_; }
    std::shared_ptr<UIView> view() const { return view_.lock(); }
    std::shared_ptr<UIWindow> window() const { return window_.lock(); }
    int tapCount() const { return tapCount_; }
    Foundation::TimeInterval timestamp() const { return timestamp_; }
    // nullptr: window coordinates.
    CGPoint location(const UIView* in) const;
    CGPoint previousLocation(const UIView* in) const;
    CGPoint locationInWindow() const { return location_; }
    std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers() const;

    // Used by the window while it delivers the sequence.
    void moveTo(CGPoint locationInWindow, Phase phase, Foundation::TimeInterval timestamp);
    void setView(const std::shared_ptr<UIView>& view) { view_ = view; }
    void setTapCount(int count) { tapCount_ = count; }
    void setGestureRecognizers(std::vector<std::weak_ptr<UIGestureRecognizer>> recognizers) {
        recognizers_ = std::move(recognizers);
    }
    // Once a recognizer cancels the touch for its view, the view hears no more of it.
    bool isCancelledForView() const { return cancelledForView_; }
    void setCancelledForView() { cancelledForView_ = true; }

private:
    std::weak_ptr<UIWindow> window_;
    std::weak_ptr<UIView> view_;
    std::vector<std::weak_ptr<UIGestureRecognizer>> recognizers_;
    CGPoint location_;
    CGPoint previous_;
    Phase phase_ = Phase::began;
    Foundation::TimeInterval timestamp_ = 0;
    int tapCount_ = 1;
    bool cancelledForView_ = false;
};

} // namespace UIKit

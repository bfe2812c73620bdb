#pragma once
// The root of a visible view tree: spans the screen, carries the screen's safe area, keeps
// the first responder, and delivers touches through hit-testing to views and gesture
// recognizers. Shows a root view controller; its next responder is the application.

#include "UIKit/UITouch.h"
#include "UIKit/UIView.h"

namespace UIKit {

class UIViewController;

class UIWindow : public UIView {
public:
    explicit UIWindow(CGRect frame = {});
    ~UIWindow() override;
    void build() override;

    // Windows that exist, oldest first (for trait changes and the test driver).
    static std::vector<std::shared_ptr<UIWindow>> allWindows();

    bool isKeyWindow() const { return keyWindow_; }
    void makeKeyAndVisible();
    std::shared_ptr<UIResponder> firstResponder() const { return firstResponder_.lock(); }

    // Replacing the root swaps the view trees at once (no transition) and frees the old one,
    // with whatever it presented.
    std::shared_ptr<UIViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<UIViewController> controller);
    std::shared_ptr<UIResponder> next() const override;

    // The screen's insets, clipped to the window's frame.
    UIEdgeInsets windowSafeAreaInsets() const;

    // Delivers one step of a touch sequence: began hit-tests and fixes the touch's view and
    // recognizers; later phases go to the same ones.
    void sendEvent(UIEvent& event);
    // Convenience for tools and tests: a complete tap (began + ended) at a window point.
    // Returns the view the touch was delivered to (nullptr when nothing was hit).
    std::shared_ptr<UIView> sendTap(CGPoint locationInWindow);
    // Starts, moves and ends a single touch; the touch is kept until ended or cancelled.
    std::shared_ptr<UITouch> touchDown(CGPoint locationInWindow);
    void touchMove(const std::shared_ptr<UITouch>& touch, CGPoint locationInWindow);
    void touchUp(const std::shared_ptr<UITouch>& touch);
    void touchCancel(const std::shared_ptr<UITouch>& touch);

private:
    friend class UIView;
    void setFirstResponder(const std::shared_ptr<UIResponder>& responder) { firstResponder_ = responder; }
    void deliver(const std::shared_ptr<UITouch>& touch, UITouch::Phase phase, UIEvent& event);
    void finishSequence(UITouch& touch);
    void step(const std::shared_ptr<UITouch>& touch, CGPoint location, UITouch::Phase phase);

    std::weak_ptr<UIResponder> firstResponder_;
    std::shared_ptr<UIViewController> rootViewController_;
    bool keyWindow_ = false;
    bool layoutScheduled_ = false;
    // For tap counting: where and when the last touch sequence began.
    CGPoint lastTapLocation_;
    Foundation::TimeInterval lastTapTime_ = -1e9;
    int lastTapCount_ = 0;
};

} // namespace UIKit

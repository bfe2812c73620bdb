#pragma once
// An animation built up before it starts: blocks and completions are added, then started at
// once; it can be stopped, which ends it where it is. Completions hear where it ended.

#include "UIKit/Animation/UIViewAnimation.h"

#include <functional>
#include <memory>
#include <vector>

namespace UIKit {

enum class UIViewAnimatingPosition { end, start, current };
enum class UIViewAnimatingState { inactive, active, stopped };

class UIViewPropertyAnimator : public std::enable_shared_from_this<UIViewPropertyAnimator> {
public:
    UIViewPropertyAnimator(double duration, UIViewAnimationCurve curve,
                           std::function<void()> animations = nullptr);
    static std::shared_ptr<UIViewPropertyAnimator> make(double duration, UIViewAnimationCurve curve,
                                                        std::function<void()> animations = nullptr);

    void addAnimations(std::function<void()> animations);
    void addCompletion(std::function<void(UIViewAnimatingPosition)> completion);
    void startAnimation();
    void startAnimation(double afterDelay);
    // withoutFinishing: the completions never run; otherwise they run with `.current`.
    void stopAnimation(bool withoutFinishing);

    bool isRunning() const;
    UIViewAnimatingState state() const { return state_; }
    double duration() const { return duration_; }

private:
    double duration_;
    UIViewAnimationCurve curve_;
    std::vector<std::function<void()>> animations_;
    std::vector<std::function<void(UIViewAnimatingPosition)>> completions_;
    UIViewAnimation::GroupID group_ = 0;
    UIViewAnimatingState state_ = UIViewAnimatingState::inactive;
};

} // namespace UIKit

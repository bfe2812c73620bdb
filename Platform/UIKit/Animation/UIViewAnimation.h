#pragma once
// The animation engine behind UIView.animate, UIViewPropertyAnimator, CATransaction and the
// controllers' transitions. A block's changes are recorded per view (values before and after);
// model values change at once, and drawing swaps in values interpolated on the current clock.
// Each block is a group whose completion runs on the main queue when its time is up (in end-time
// order), or on the next turn when it had nothing to animate. Main thread only.

#include "UIKit/CGAffineTransform.h"
#include "UIKit/CGColor.h"
#include "UIKit/CGRect.h"
#include "UIKit/UIViewAnimationOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace UIKit {

class UIView;

class UIViewAnimation {
public:
    using GroupID = std::uint64_t;
    struct Timing {
        double duration = 0.35;
        double delay = 0;
        UIViewAnimationOptions options = UIViewAnimationOptions::none;
        bool spring = false;
    };

    // Runs `animations` recording what it changes and starts the group. 0 when nothing animates
    // (the completion is then posted for the next main-queue turn).
    static GroupID run(const Timing& timing, const std::function<void()>& animations,
                       std::function<void(bool finished)> completion);
    // Cuts a group short: its views jump to their model values; the completion gets false
    // (or is dropped when `callCompletion` is false).
    static void cancel(GroupID group, bool callCompletion = true);
    static bool isRunning(GroupID group);

    static bool hasRunningAnimations();
    static bool isAnimating(const UIView& view);
    // A view (or an ancestor) is animating in a group that does not allow user interaction.
    static bool blocksTouches(const UIView& view);
    // Runs `body` (drawing) with every animating view showing its interpolated values.
    static void withPresentationValues(const std::function<void()>& body);

    static bool animationsEnabled();
    static void setAnimationsEnabled(bool enabled);

    // CATransaction support: groups started between begin and commit hold the transaction open.
    static void beginTransaction();
    static void setTransactionCompletion(std::function<void()> completion);
    static void commitTransaction();

    // Called by UIView before a change to an animatable property.
    static void willChange(UIView& view);
};

} // namespace UIKit

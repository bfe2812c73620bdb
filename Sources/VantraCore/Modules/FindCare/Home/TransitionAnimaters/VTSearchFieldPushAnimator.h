#pragma once
// The push of the find-care search: a copy of the source screen's field travels up to the
// search screen's field and narrows by 72 points, over white. Screens that do not take part
// complete at once. One animator serves one transition.

#include "VTSearchFieldAnimator.h"

namespace VantraCore {

class VTSearchFieldPushAnimator final : public VTSearchFieldAnimator {
public:
    void animateTransition(UIKit::UIViewControllerContextTransitioning& context) override;
};

} // namespace VantraCore

#pragma once
// The pop back from the find-care search: a copy of the search field travels down to the
// destination screen's field and widens by 72 points, over white. Screens that do not take part
// complete at once. One animator serves one transition.

#include "VTSearchFieldAnimator.h"

namespace VantraCore {

class VTSearchFieldPopAnimator final : public VTSearchFieldAnimator {
public:
    void animateTransition(UIKit::UIViewControllerContextTransitioning& context) override;
};

} // namespace VantraCore

#pragma once
// What the push and pop animators of the search field share: the duration, the travelling field
// (a bare copy of the source field with the search icon), the white cover under it, and the
// completion that puts the screens back in their normal state.

#include "UIKit/CGRect.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIViewControllerAnimatedTransitioning.h"

#include <memory>
#include <optional>
#include <string>

namespace VantraCore {

class VTSearchFieldAnimator : public UIKit::UIViewControllerAnimatedTransitioning {
public:
    double duration = 0.35;

    double transitionDuration(UIKit::UIViewControllerContextTransitioning*) override { return duration; }

protected:
    struct Travel {
        std::shared_ptr<UIKit::UITextField> field;
        UIKit::CGFloat widthChange = 0, distance = 0;
        std::optional<std::string> placeholder;
    };

    static std::shared_ptr<UIKit::UITextField> makeTravellingField(const UIKit::CGRect& frame,
                                                                   UIKit::UITextField::BorderStyle style);
    // Completes at once when the screens do not take part, leaving the destination at its final
    // frame so that it shows.
    static void completeWithoutAnimation(UIKit::UIViewControllerContextTransitioning& context);
    // Covers the container in white, adds the hidden destination view and the field, then runs
    // the move; the completion removes field and cover, shows the destination, completes.
    void run(UIKit::UIViewControllerContextTransitioning& context, const Travel& travel,
             const std::shared_ptr<UIKit::UIView>& cover) const;
    static std::shared_ptr<UIKit::UIView> makeCover(const UIKit::UIView& container);
};

} // namespace VantraCore

/*
 * Supplies the shared steps of a search-field transition: making the temporary field and cover,
 * running the travel, and finishing at once when there is nothing to animate. Both the animated
 * and the immediate path end in completeTransition(), which UIKit needs before it treats the
 * transition as over.
 */
#include "VTSearchFieldAnimator.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIViewPropertyAnimator.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareImageAssets.h"
#include "VantraCore/Utilities/Extensions/UITextFieldExtensions.h"

namespace VantraCore {

std::shared_ptr<UIKit::UITextField>
VTSearchFieldAnimator::makeTravellingField(const UIKit::CGRect& frame,
                                           UIKit::UITextField::BorderStyle style) {
    auto field = UIKit::make<UIKit::UITextField>();
    field->setFrame(frame);
    field->setBorderStyle(style);
    leftView(*field, image(VTFindCareImageAssets::searchIcon));
    return field;
}

std::shared_ptr<UIKit::UIView> VTSearchFieldAnimator::makeCover(const UIKit::UIView& container) {
    auto cover = UIKit::make<UIKit::UIView>();
    cover->setBackgroundColor(UIKit::UIColor::white());
    cover->setFrame(container.frame());
    return cover;
}

// If the controller, view or container is missing, placement is skipped but the transition still
// completes; otherwise UIKit would go on waiting for it.
void VTSearchFieldAnimator::completeWithoutAnimation(UIKit::UIViewControllerContextTransitioning& context) {
    auto to = context.viewController(UIKit::UITransitionContextViewControllerKey::to);
    auto toView = context.view(UIKit::UITransitionContextViewKey::to);
    if (auto container = context.containerView(); to && toView && container) {
        if (toView->superview() != container)
            container->addSubview(toView);
        toView->setFrame(context.finalFrame(*to));
    }
    context.completeTransition(true);
}

void VTSearchFieldAnimator::run(UIKit::UIViewControllerContextTransitioning& context, const Travel& travel,
                                const std::shared_ptr<UIKit::UIView>& cover) const {
    auto container = context.containerView();
    auto toView = context.view(UIKit::UITransitionContextViewKey::to);
    // Later subviews lie on top: the cover hides what was there, the destination goes over it, and
    // the field travels above both.
    container->addSubview(cover);
    container->addSubview(toView);
    container->addSubview(travel.field);
    auto field = travel.field;
    // Capturing by value copies the whole Travel, so the block does not depend on the caller's
    // reference.
    auto animator =
        UIKit::UIViewPropertyAnimator::make(duration, UIKit::UIViewAnimationCurve::easeInOut, [=] {
            // A 300-point field with a widthChange of 40 ends at 340, and a distance of -200 lifts
            // it 200 points. The frame is set before the transform because UIKit leaves frame
            // undefined under a non-identity transform.
            auto frame = field->frame();
            frame.size.width += travel.widthChange;
            field->setFrame(frame);
            field->setPlaceholder(travel.placeholder);
            field->setTransform(UIKit::CGAffineTransform::makeTranslation(0, travel.distance));
        });
    // The context outlives the animator: the navigation controller keeps it until completion.
    auto* completing = &context;
    animator->addCompletion([field, cover, toView, completing](UIKit::UIViewAnimatingPosition) {
        field->removeFromSuperview();
        cover->removeFromSuperview();
        // A destination hidden before the run becomes visible here, once the temporary views are
        // gone.
        toView->setHidden(false);
        toView->layoutIfNeeded();
        completing->completeTransition(true);
    });
    animator->startAnimation();
}

} // namespace VantraCore

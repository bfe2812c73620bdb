#include "VTSearchFieldPopAnimator.h"

#include "VTFindCareTransitionProtocol.h"

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareSearchTransition.h"

namespace VantraCore {

void VTSearchFieldPopAnimator::animateTransition(UIKit::UIViewControllerContextTransitioning& context) {
    auto container = context.containerView();
    auto source = std::dynamic_pointer_cast<VTFindCareSearchTransition>(
        context.viewController(UIKit::UITransitionContextViewControllerKey::from));
    auto destination = std::dynamic_pointer_cast<VTFindCareTransitionProtocol>(
        context.viewController(UIKit::UITransitionContextViewControllerKey::to));
    auto sourceField = source ? source->searchField() : nullptr;
    auto destinationField = destination ? destination->searchField() : nullptr;
    auto to = context.viewController(UIKit::UITransitionContextViewControllerKey::to);
    auto toView = context.view(UIKit::UITransitionContextViewKey::to);
    if (!container || !sourceField || !destinationField || !to || !toView) {
        completeWithoutAnimation(context);
        return;
    }
    // The destination is laid out back in the window, where it was left: outside it, it has no
    // safe area, and its scroll views would move their content to the top of the bare view.
    toView->setHidden(true);
    toView->setFrame(context.finalFrame(*to));
    container->insertSubview(toView, 0);
    toView->layoutIfNeeded();
    const auto target = destinationField->convert(destinationField->bounds(), container.get());
    auto cover = makeCover(*container);

    // The search field's own frame, taken as container coordinates: the field sits at the top
    // of the search screen, whose view fills the container.
    Travel travel;
    travel.field = makeTravellingField(sourceField->frame(), sourceField->borderStyle());
    travel.widthChange = Spacing::Vertical::extraExtraLarge + Spacing::Vertical::small;
    travel.placeholder = sourceField->placeholder();
    travel.distance = target.minY() - sourceField->frame().origin.y;
    run(context, travel, cover);
}

} // namespace VantraCore

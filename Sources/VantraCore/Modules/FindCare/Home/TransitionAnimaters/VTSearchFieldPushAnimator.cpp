/*
 * Works out where the search field stands on the source screen and where it will stand on the
 * destination, and hands the difference to the shared base as a travel to run. Both screens are
 * reached through protocol casts, so no concrete screen class is needed here. The destination must
 * be laid out before it is measured.
 */
#include "VTSearchFieldPushAnimator.h"

#include "VTFindCareTransitionProtocol.h"

#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareSearchTransition.h"

namespace VantraCore {

void VTSearchFieldPushAnimator::animateTransition(UIKit::UIViewControllerContextTransitioning& context) {
    auto container = context.containerView();
    auto source = std::dynamic_pointer_cast<VTFindCareTransitionProtocol>(
        context.viewController(UIKit::UITransitionContextViewControllerKey::from));
    auto destination = std::dynamic_pointer_cast<VTFindCareSearchTransition>(
        context.viewController(UIKit::UITransitionContextViewControllerKey::to));
    auto sourceField = source ? source->searchField() : nullptr;
    auto toView = context.view(UIKit::UITransitionContextViewKey::to);
    auto destinationField = destination ? destination->searchField() : nullptr;
    if (!container || !sourceField || !destinationField || !toView) {
        completeWithoutAnimation(context);
        return;
    }
    // The destination field's height and origin are read below, so layout has to settle them
    // first.
    toView->layoutIfNeeded();
    toView->setHidden(true);
    auto cover = makeCover(*container);

    auto frame = sourceField->convert(sourceField->bounds(), container.get());
    frame.size.width = source->searchFieldWidth();
    frame.size.height = destinationField->frame().size.height;
    Travel travel;
    travel.field = makeTravellingField(frame, sourceField->borderStyle());
    travel.widthChange = -(Spacing::Vertical::extraExtraLarge + Spacing::Vertical::small);
    travel.placeholder = sourceField->placeholder();
    // A negative distance moves the field up. With a source field at y 300, a destination field at
    // y 8 and a safe area starting at 59, it is -(300 - 8 - 59) = -233.
    travel.distance = -(frame.origin.y - destinationField->frame().origin.y -
                        toView->safeAreaLayoutGuide()->layoutFrame().minY());
    run(context, travel, cover);
}

} // namespace VantraCore

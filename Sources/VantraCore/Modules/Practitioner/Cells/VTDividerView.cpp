/*
 * Draws a thin grey line inside a reusable view. build() creates the line once and setup() then
 * adds and constrains it.
 */
#include "VantraCore/Modules/Practitioner/Cells/VTDividerView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/IOComponent.h"

namespace VantraCore {

void VTDividerView::build() {
    UICollectionReusableView::build();
    bottomDividerView_ = IOComponent::createView(VantraColor::greyLight());
    setup();
}

void VTDividerView::setup() {
    addSubview(bottomDividerView_);
    // The line is one point high and all its edges are tied to the view with insets, so the view's
    // height has to come to the top inset plus 1 plus the bottom inset.
    PlinthUI::constrain(bottomDividerView_, PlinthUI::DimensionAnchor::heightAnchor, 1);
    PlinthUI::constrainEdges(bottomDividerView_, UIKit::NSDirectionalRectEdge::all(), nullptr,
                             UIKit::NSLayoutRelation::equal,
                             {Spacing::Vertical::mediumSmall, Spacing::Vertical::small,
                              Spacing::Vertical::extraSmall, Spacing::Vertical::small});
}

} // namespace VantraCore

/*
 * Stacks a check-box row over a thin separator in the cell's content view and forwards each title
 * and tick to the check box. The vertical constraints form a chain from the content view's top
 * through both subviews to its bottom, so the cell's height can follow from its content.
 * configureCell relies on the check box that build creates.
 */
#include "VantraCore/Modules/FindCare/Filter/Cells/VTFilterTableViewCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/VTTitleCheckBoxView.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterConstraints.h"

namespace VantraCore {

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::YAxisAnchor;

void VTFilterTableViewCell::build() {
    UITableViewCell::build();
    setSelectionStyle(SelectionStyle::none);
    titleCheckBoxView_ = UIKit::make<VTTitleCheckBoxView>();
    titleCheckBoxView_->setBackgroundColor(UIColor::white());
    separatorView_ = IOComponent::createView(VantraColor::lightCoolGrey());
    buildViewHierarchy();
    buildConstraints();
}

void VTFilterTableViewCell::buildViewHierarchy() {
    contentView()->addSubview(titleCheckBoxView_);
    contentView()->addSubview(separatorView_);
}

void VTFilterTableViewCell::buildConstraints() {
    // The bottom edge is left out because the next constraint ties it to the separator instead.
    PlinthUI::constrainEdges(titleCheckBoxView_, PlinthUI::EdgeSets::notBottom());
    PlinthUI::constrain(titleCheckBoxView_, YAxisAnchor::bottomAnchor, separatorView_->topAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::mediumSmall);
    PlinthUI::constrain(separatorView_, DimensionAnchor::heightAnchor,
                        rawValue(VTFindCareFilterConstraints::separatorViewHeight));
    // The constant is negative because y grows downwards: the separator ends above the content
    // view's bottom, leaving a gap below it.
    PlinthUI::constrain(separatorView_, YAxisAnchor::bottomAnchor, contentView()->bottomAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::mediumSmall);
    // Applied to both ends of the separator, making it shorter than the check-box row, which spans
    // the full width.
    const CGFloat inset = Spacing::Horizontal::large - Spacing::Horizontal::extraSmall;
    PlinthUI::constrainEdges(separatorView_, PlinthUI::EdgeSets::horizontal(), nullptr,
                             NSLayoutRelation::equal, {0, inset, 0, inset});
}

void VTFilterTableViewCell::configureCell(const std::string& title, bool isSelected) {
    // Both values are passed on every call, so a reused cell takes the new row's title and tick.
    titleCheckBoxView_->configureView(title, isSelected);
}

} // namespace VantraCore

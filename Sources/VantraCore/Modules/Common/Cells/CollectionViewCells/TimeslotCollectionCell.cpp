/*
 * Draws a time slot as a rounded chip with a centred label. build() creates the views and their
 * constraints once; after that the owner feeds the cell through two independent calls, one for the
 * slot's text and one for the selected look. Since cells are reused, both should be made each time
 * a cell is configured.
 */
#include "VantraCore/Modules/Common/Cells/CollectionViewCells/TimeslotCollectionCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/TimeSlotDataSource.h"

namespace VantraCore {

using namespace UIKit;

void TimeslotCollectionCell::build() {
    UICollectionViewCell::build();
    buildUI();
}

// Created on first use, so the getter may be called at any point, even before build() has placed
// the view in the cell.
const std::shared_ptr<UIView>& TimeslotCollectionCell::tagView() {
    if (!tagView_) {
        tagView_ = IOComponent::createView(VantraColor::greyLight());
        tagView_->layer()->setCornerRadius(Spacing::Vertical::small);
    }
    return tagView_;
}

const std::shared_ptr<Typorum::TypographyLabel>& TimeslotCollectionCell::tagNameLabel() {
    if (!tagNameLabel_) {
        tagNameLabel_ = IOComponent::createLabel(VantraTypography::tag(), std::nullopt,
                                                 VantraColor::primary(), NSLineBreakMode::byWordWrapping, 0);
        tagNameLabel_->setTextAlignment(NSTextAlignment::center);
    }
    return tagNameLabel_;
}

void TimeslotCollectionCell::buildUI() {
    // On the cell itself, not its content view: the chip is the whole cell.
    addSubview(tagView());
    // Both views must be in the hierarchy before the constraints are built, because a constraint
    // between views without a common ancestor cannot be activated.
    tagView()->addSubview(tagNameLabel());
    buildTagViewConstraint();
    buildTagLabelConstraint();
}

void TimeslotCollectionCell::buildTagViewConstraint() {
    PlinthUI::constrainEdges(tagView());
}

void TimeslotCollectionCell::buildTagLabelConstraint() {
    // The label is pinned to the chip on all four edges with the same small inset, so the text
    // never touches the chip's border.
    PlinthUI::constrainEdges(
        tagNameLabel(), NSDirectionalRectEdge::all(), tagView(), NSLayoutRelation::equal,
        NSDirectionalEdgeInsets{Spacing::Vertical::extraSmall, Spacing::Vertical::extraSmall,
                                Spacing::Vertical::extraSmall, Spacing::Vertical::extraSmall});
}

void TimeslotCollectionCell::updateDataSource(const std::shared_ptr<TimeSlotDataSource>& timeSlot) {
    // A null slot clears the text, so a reused cell does not keep the time of its previous slot.
    // The colours are left as they were.
    tagNameLabel()->setText(timeSlot ? std::optional(timeSlot->timeSlotTitle()) : std::nullopt);
}

// Selected is white text on the primary colour, unselected is primary text on light grey, the same
// pair the views are created with. Both colours are set in either case, so passing false fully
// undoes an earlier true.
void TimeslotCollectionCell::updateViewStatus(bool status) {
    tagView()->setBackgroundColor(status ? VantraColor::primary() : VantraColor::greyLight());
    tagNameLabel()->setTextColor(status ? VantraColor::white() : VantraColor::primary());
}

} // namespace VantraCore

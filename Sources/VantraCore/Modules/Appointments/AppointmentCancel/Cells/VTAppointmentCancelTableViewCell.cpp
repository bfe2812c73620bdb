/*
 * Lays out one selectable reason row with a thin line under it. build() creates the title view and
 * the line and chains them from the top of the content view to its bottom, so the row's height
 * follows its text. configureCell() then fills in the text and the tick, and may be called only
 * after build().
 */
#include "VantraCore/Modules/Appointments/AppointmentCancel/Cells/VTAppointmentCancelTableViewCell.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/VTTitleSelectionView.h"

#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"

using namespace UIKit;

namespace VantraCore {

VTAppointmentCancelTableViewCell::VTAppointmentCancelTableViewCell(CellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

void VTAppointmentCancelTableViewCell::build() {
    UITableViewCell::build();
    titleSelectionView_ = UIKit::make<VTTitleSelectionView>();
    titleSelectionView_->setBackgroundColor(UIColor::white());
    separatorView_ = IOComponent::createView(VantraColor::lightCoolGrey());
    // Turns off the grey tap highlight; the title view alone shows which row is chosen.
    setSelectionStyle(SelectionStyle::none);
    contentView()->addSubview(titleSelectionView_);
    contentView()->addSubview(separatorView_);

    PlinthUI::constrainEdges(titleSelectionView_, PlinthUI::EdgeSets::horizontal());
    PlinthUI::constrainEdges(titleSelectionView_, NSDirectionalRectEdge::top(), nullptr, NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Vertical::mediumSmall));
    // The 0.5 taken off here is the height of the line. The gap from title to line is mediumSmall
    // - 0.5 and the line adds 0.5, so the space below the title equals the mediumSmall above it.
    // Change both values together.
    PlinthUI::constrain(titleSelectionView_, PlinthUI::YAxisAnchor::bottomAnchor, separatorView_->topAnchor(),
                        NSLayoutRelation::equal, -(Spacing::Vertical::mediumSmall - 0.5));
    PlinthUI::constrain(separatorView_, PlinthUI::DimensionAnchor::heightAnchor, 0.5);
    PlinthUI::constrainEdges(separatorView_, NSDirectionalRectEdge::bottom());
    PlinthUI::constrainEdges(separatorView_, PlinthUI::EdgeSets::horizontal(), nullptr, NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::leadingAndTrailing(Spacing::Horizontal::medium +
                                                                             Spacing::Horizontal::extraSmall));
}

// Sets text and mark on every call, so a reused cell doesn't keep the state of its former row.
void VTAppointmentCancelTableViewCell::configureCell(const std::string& title, bool isSelected) {
    titleSelectionView_->configureView(title, isSelected);
}

} // namespace VantraCore

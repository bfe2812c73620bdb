/*
 * Lays out one review row over a separator line, passes the row's data on to the icon row view and
 * sets what VoiceOver reads for it. build() creates the subviews and wires the action button, so
 * it has to run before configureCell(). rowType must also be set before configureCell(), because
 * the VoiceOver setup depends on it.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewTableViewCell.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/UIButton.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewAccessibility.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotView.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewDataSource.h"

namespace VantraCore {

VTAppointmentReviewTableViewCell::VTAppointmentReviewTableViewCell(CellStyle style,
                                                                   std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

void VTAppointmentReviewTableViewCell::build() {
    UITableViewCell::build();
    // This removes only the highlight; the table still reports taps on the row, which the notes
    // row needs.
    setSelectionStyle(SelectionStyle::none);
    rowIconCarrotView_ = UIKit::make<VTRowIconCarrotView>();
    rowIconCarrotView_->setBackgroundColor(VantraColor::white());
    cellSeperator_ = IOComponent::createView(VantraColor::lightCoolGrey());
    contentView()->addSubview(rowIconCarrotView_);
    contentView()->addSubview(cellSeperator_);
    PlinthUI::constrainEdges(rowIconCarrotView_, UIKit::NSDirectionalRectEdge::all(), contentView());
    PlinthUI::constrain(cellSeperator_, PlinthUI::DimensionAnchor::heightAnchor, 0.5);
    PlinthUI::constrain(cellSeperator_, PlinthUI::YAxisAnchor::bottomAnchor, contentView()->bottomAnchor());
    PlinthUI::constrain(cellSeperator_, PlinthUI::XAxisAnchor::leadingAnchor,
                        rowIconCarrotView_->leadingAnchor(), UIKit::NSLayoutRelation::equal,
                        Spacing::Horizontal::medium);
    // The constant is negative because offsets grow towards the trailing side; a positive one
    // would push the line past the row's edge.
    PlinthUI::constrain(cellSeperator_, PlinthUI::XAxisAnchor::trailingAnchor,
                        rowIconCarrotView_->trailingAnchor(), UIKit::NSLayoutRelation::equal,
                        -Spacing::Horizontal::medium);
    // The row view belongs to this cell, so a strong capture in its callback would keep the cell
    // alive through itself. rowButtonActionCallback is looked up at the moment of the tap, so one
    // assigned after build(), or replaced on reuse, takes effect.
    std::weak_ptr<VTAppointmentReviewTableViewCell> weakSelf =
        std::static_pointer_cast<VTAppointmentReviewTableViewCell>(shared_from_this());
    rowIconCarrotView_->setRowButtonActionCallback([weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->rowButtonActionCallback)
            self->rowButtonActionCallback();
    });
}

void VTAppointmentReviewTableViewCell::configureCell(
    std::shared_ptr<const VTRowIconCarrotViewDataSource> dataSource) {
    // Taken before the move, which leaves dataSource empty. The raw pointer owns nothing, so the
    // data must outlive the call to setupForVoiceover().
    const auto* data = dataSource.get();
    rowIconCarrotView_->setViewData(std::move(dataSource));
    setupForVoiceover(data);
}

void VTAppointmentReviewTableViewCell::setupForVoiceover(const VTRowIconCarrotViewDataSource* data) {
    if (!data)
        return;
    // A reused cell may have served another kind of row.
    setAccessibilityElements(std::nullopt);
    rowIconCarrotView_->setAccessibilityTraits(UIKit::UIAccessibilityTraits::none);
    rowIconCarrotView_->setAccessibilityHint("");
    rowIconCarrotView_->setIsAccessibilityElement(true);
    // Both format arguments are supplied even if a text is missing: a row with a title and no
    // subtitle fills the second place with an empty string.
    rowIconCarrotView_->setAccessibilityLabel(
        Foundation::String::format(localized(VTAppointmentReviewAccessibility::reviewTapAL),
                                   {data->title().value_or(""), data->subtitle().value_or("")}));
    if (rowType == VTCommentsCellType::dateTime) {
        auto button = rowIconCarrotView_->getRowButtonSource();
        // With an explicit list VoiceOver visits just these elements, in this order: first the
        // row's text, then its button.
        setAccessibilityElements(std::vector<std::shared_ptr<UIKit::UIView>>{rowIconCarrotView_, button});
        button->setIsAccessibilityElement(true);
        button->setAccessibilityHint(localized(VTAppointmentReviewAccessibility::reviewRowButtonAH));
    } else if (rowType == VTCommentsCellType::notes) {
        rowIconCarrotView_->setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
        rowIconCarrotView_->setAccessibilityHint(localized(VTAppointmentReviewAccessibility::reviewTapAH));
    }
}

} // namespace VantraCore

/*
 * Builds one details row and fills it from a data source. build() creates the icon row and the
 * hairline, adds them to the content view and then pins them; configureCell later passes the data
 * to the icon row and derives the VoiceOver label and hint from the same data and from rowType.
 * The caller therefore sets rowType first, and sets both again whenever the table reuses the cell.
 */
#include "VantraCore/Modules/Appointments/AppointmentDetails/Cells/VTAppointmentDetailsTableViewCell.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsAccessibility.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotView.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewDataSource.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"

using namespace UIKit;

namespace VantraCore {

VTAppointmentDetailsTableViewCell::VTAppointmentDetailsTableViewCell(CellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

// The order matters: both views must exist before they are added, and must be in the content view
// before constraints can tie them to it.
void VTAppointmentDetailsTableViewCell::build() {
    UITableViewCell::build();
    rowIconCarrotView_ = UIKit::make<VTRowIconCarrotView>();
    rowIconCarrotView_->setBackgroundColor(VantraColor::white());
    cellSeperator_ = IOComponent::createView(VantraColor::lightCoolGrey());
    setSelectionStyle(SelectionStyle::none);
    buildViewHierarchy();
    buildConstraints();
}

void VTAppointmentDetailsTableViewCell::buildViewHierarchy() {
    contentView()->addSubview(rowIconCarrotView_);
    // Added after the icon row, whose white background fills the whole cell, so that the hairline
    // is drawn on top of it and not hidden.
    contentView()->addSubview(cellSeperator_);
}

void VTAppointmentDetailsTableViewCell::buildConstraints() {
    PlinthUI::constrainEdges(rowIconCarrotView_);
    PlinthUI::constrain(cellSeperator_, PlinthUI::DimensionAnchor::heightAnchor, 0.5);
    PlinthUI::constrainEdges(cellSeperator_, NSDirectionalRectEdge::bottom());
    PlinthUI::constrainEdges(cellSeperator_, PlinthUI::EdgeSets::horizontal(), nullptr, NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::leadingAndTrailing(Spacing::Horizontal::medium +
                                                                             Spacing::Horizontal::extraSmall));
}

void VTAppointmentDetailsTableViewCell::configureCell(std::shared_ptr<const VTRowIconCarrotViewDataSource> dataSource) {
    rowIconCarrotView_->setViewData(dataSource);
    setupForVoiceover(dataSource.get());
}

// VoiceOver sees the icon row as a single element, so its three texts are joined in one label by a
// localised format.
void VTAppointmentDetailsTableViewCell::setupForVoiceover(const VTRowIconCarrotViewDataSource* data) {
    if (!data)
        return;
    rowIconCarrotView_->setIsAccessibilityElement(true);
    rowIconCarrotView_->setAccessibilityTraits(UIAccessibilityTraits::button);
    // An absent text becomes an empty string, so the format gets its three arguments in the same
    // order: title, subtitle, info.
    const std::vector<Foundation::FormatArgument> texts = {data->title().value_or(""), data->subtitle().value_or(""),
                                                           data->info().value_or("")};
    // An unset rowType equals none of the cases, so it falls to the provider and notes label below
    // and gets no hint.
    const bool locationOrContact =
        rowType == VTAppointmentDetailsRow::location || rowType == VTAppointmentDetailsRow::contact;
    rowIconCarrotView_->setAccessibilityLabel(Foundation::String::format(
        localized(locationOrContact ? VTAppointmentDetailsAccessibility::locationContactSectionAL
                                    : VTAppointmentDetailsAccessibility::providerNotesSectionAL),
        texts));
    // The provider row matches no branch and keeps this empty hint. It is still set, which clears
    // a hint left by the row the cell showed before.
    std::string hint;
    if (rowType == VTAppointmentDetailsRow::location)
        hint = localized(VTAppointmentDetailsAccessibility::locationSectionAH);
    else if (rowType == VTAppointmentDetailsRow::contact)
        hint = localized(VTAppointmentDetailsAccessibility::contactSectionAH);
    else if (rowType == VTAppointmentDetailsRow::notes)
        hint = localized(VTAppointmentDetailsAccessibility::notesSectionAH);
    rowIconCarrotView_->setAccessibilityHint(hint);
}

} // namespace VantraCore

/*
 * Shows one location as a bordered card inside a table cell. The build step creates the card, puts
 * it in the content view and then pins it; after that, each use of the row passes a data source
 * that fills both the card and its VoiceOver texts. The card must exist before the index or the
 * data is set, because both are forwarded to it without a null check.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationTableViewCell.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Models/Protocols/VTLocationViewDataSource.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationAccessibility.h"
#include "VantraCore/Modules/Common/Views/VTLocationView.h"

namespace VantraCore {

VTAppointmentLocationTableViewCell::VTAppointmentLocationTableViewCell(CellStyle style,
                                                                       std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

void VTAppointmentLocationTableViewCell::build() {
    UITableViewCell::build();
    locationView_ = UIKit::make<VTLocationView>();
    locationView_->setBackgroundColor(VantraColor::white());
    locationView_->layer()->setBorderWidth(Spacing::Horizontal::extraExtraSmall);
    locationView_->layer()->setBorderColor(VantraColor::greyLight()->cgColor());
    locationView_->layer()->setCornerRadius(Spacing::Horizontal::medium);
    // Clipping keeps the card's subviews inside the rounded corners; the corner radius alone would
    // not cut them off.
    locationView_->setClipsToBounds(true);
    setSelectionStyle(SelectionStyle::none);
    // The card has to be in the content view before the constraints are made, since Auto Layout
    // needs the two views to share an ancestor.
    buildViewHierarchy();
    buildConstraints();
}

void VTAppointmentLocationTableViewCell::buildViewHierarchy() {
    contentView()->addSubview(locationView_);
}

void VTAppointmentLocationTableViewCell::buildConstraints() {
    const auto sides = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    // The insets run top, leading, bottom, trailing. With 20 points at each side, a 375 point wide
    // content view gives a card 335 points wide; the 0 above and 12 below leave a 12 point gap
    // between neighbouring cards.
    PlinthUI::constrainEdges(locationView_, UIKit::NSDirectionalRectEdge::all(), contentView(),
                             UIKit::NSLayoutRelation::equal,
                             {0, sides, Spacing::Vertical::mediumSmall, sides});
}

void VTAppointmentLocationTableViewCell::setIndex(std::string index) {
    index_ = std::move(index);
    // The member is passed on because the parameter has already been moved from.
    locationView_->setIndex(index_);
}

// Table cells are reused, so the card and the spoken label are both set from the same data source
// each time; updating only one would leave VoiceOver reading another location.
void VTAppointmentLocationTableViewCell::configureCell(const VTLocationViewDataSource& dataSource) {
    locationView_->configureView(dataSource);
    setupForVoiceover(dataSource);
}

void VTAppointmentLocationTableViewCell::setupForVoiceover(const VTLocationViewDataSource& data) {
    // Making the card an accessibility element hides its inner labels from VoiceOver, so the label
    // set below has to carry all that should be read out.
    locationView_->setIsAccessibilityElement(true);
    locationView_->setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    // The label is a translated format: the location's texts are arguments, never formats.
    locationView_->setAccessibilityLabel(Foundation::String::format(
        localized(VTAppointmentLocationAccessibility::locationTapAL),
        {data.locationTitle(), data.locationSubtitle(), data.locationHoursOfOperation()}));
    locationView_->setAccessibilityHint(localized(VTAppointmentLocationAccessibility::locationTapAH));
}

} // namespace VantraCore

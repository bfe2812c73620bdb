/*
 * Wraps one icon row in a bordered, rounded card and turns that card into a single VoiceOver
 * button. Building creates the card, adds it to the content view and then pins it there.
 * Configuring hands the data to the row first and sets the card's VoiceOver attributes afterwards,
 * because the row changes its own element flag while it takes the data.
 */
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotTableCell.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitAccessibilityConstants.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotView.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewDataSource.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"

namespace VantraCore {

VTRowIconCarrotTableCell::VTRowIconCarrotTableCell(CellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

void VTRowIconCarrotTableCell::build() {
    UITableViewCell::build();
    rowIconCarrotView_ = UIKit::make<VTRowIconCarrotView>();
    rowIconCarrotView_->setBackgroundColor(VantraColor::white());
    rowIconCarrotView_->layer()->setBorderWidth(Spacing::Horizontal::extraExtraSmall);
    rowIconCarrotView_->layer()->setBorderColor(VantraColor::greyLight()->cgColor());
    rowIconCarrotView_->layer()->setCornerRadius(Spacing::Horizontal::medium);
    rowIconCarrotView_->setClipsToBounds(true);
    setSelectionStyle(SelectionStyle::none);
    // The card must be inside the content view before its edges are tied to it: a constraint
    // between views without a common ancestor cannot be activated.
    buildViewHierarchy();
    buildConstraints();
}

void VTRowIconCarrotTableCell::buildViewHierarchy() {
    contentView()->addSubview(rowIconCarrotView_);
}

void VTRowIconCarrotTableCell::buildConstraints() {
    PlinthUI::constrainEdges(rowIconCarrotView_, UIKit::NSDirectionalRectEdge::all(), contentView(),
                             UIKit::NSLayoutRelation::equal,
                             {0, Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall,
                              Spacing::Vertical::mediumSmall,
                              Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall});
}

void VTRowIconCarrotTableCell::configureCell(
    std::shared_ptr<const VTRowIconCarrotViewDataSource> dataSource) {
    // Taken before the move, which leaves dataSource empty. The pointer stays valid below because
    // the row holds the data by then.
    const auto* data = dataSource.get();
    rowIconCarrotView_->setViewData(std::move(dataSource));
    // Has to follow setViewData: with data present, that call switches the row's own element flag
    // off, and this one switches it on again.
    setupForVoiceover(data);
}

void VTRowIconCarrotTableCell::setupForVoiceover(const VTRowIconCarrotViewDataSource* data) {
    if (!data)
        return;
    rowIconCarrotView_->setIsAccessibilityElement(true);
    rowIconCarrotView_->setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    rowIconCarrotView_->setAccessibilityLabel(data->title());
    rowIconCarrotView_->setAccessibilityHint(accessibilityHintText());
}

std::string VTRowIconCarrotTableCell::accessibilityHintText() const {
    return localized(VTReasonForVisitAccessibilityConstants::reasonTapAH);
}

} // namespace VantraCore

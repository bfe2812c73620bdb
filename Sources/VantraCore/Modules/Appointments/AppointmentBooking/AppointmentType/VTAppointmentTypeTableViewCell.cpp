#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeTableViewCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeAccessibilityConstants.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotView.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewDataSource.h"

namespace VantraCore {

VTAppointmentTypeTableViewCell::VTAppointmentTypeTableViewCell(CellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

void VTAppointmentTypeTableViewCell::build() {
    UITableViewCell::build();
    rowIconCarrotView_ = UIKit::make<VTRowIconCarrotView>();
    rowIconCarrotView_->setBackgroundColor(VantraColor::white());
    rowIconCarrotView_->layer()->setBorderWidth(Spacing::Horizontal::extraExtraSmall);
    rowIconCarrotView_->layer()->setBorderColor(VantraColor::greyLight()->cgColor());
    rowIconCarrotView_->layer()->setCornerRadius(Spacing::Horizontal::medium);
    rowIconCarrotView_->setClipsToBounds(true);
    setSelectionStyle(SelectionStyle::none);
    buildViewHierarchy();
    buildConstraints();
}

void VTAppointmentTypeTableViewCell::buildViewHierarchy() {
    contentView()->addSubview(rowIconCarrotView_);
}

void VTAppointmentTypeTableViewCell::buildConstraints() {
    const auto sides = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    PlinthUI::constrainEdges(rowIconCarrotView_, UIKit::NSDirectionalRectEdge::all(), contentView(),
                             UIKit::NSLayoutRelation::equal,
                             {0, sides, Spacing::Vertical::mediumSmall, sides});
}

void VTAppointmentTypeTableViewCell::configureCell(
    std::shared_ptr<const VTRowIconCarrotViewDataSource> dataSource) {
    const auto* data = dataSource.get();
    rowIconCarrotView_->setViewData(std::move(dataSource));
    setupForVoiceover(data);
}

void VTAppointmentTypeTableViewCell::setupForVoiceover(const VTRowIconCarrotViewDataSource* data) {
    if (!data)
        return;
    rowIconCarrotView_->setIsAccessibilityElement(true);
    rowIconCarrotView_->setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    rowIconCarrotView_->setAccessibilityLabel(data->title());
    rowIconCarrotView_->setAccessibilityHint(localized(VTAppointmentTypeAccessibilityConstants::typeTapAH));
}

} // namespace VantraCore

#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewController.h"

#include "UIKit/UITableView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTReasonForVisitDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewModel.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotTableCell.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"

namespace VantraCore {

VTReasonForVisitViewController::VTReasonForVisitViewController(
    std::shared_ptr<VTReasonForVisitViewModel> viewModel,
    const std::shared_ptr<VTReasonForVisitDelegate>& delegate)
    : VTBookAppointmentStepViewController(localized(VTReasonForVisitConstants::headerTitle)),
      viewModel_(std::move(viewModel)), delegate_(delegate) {}

void VTReasonForVisitViewController::viewDidLoad() {
    VTBookAppointmentStepViewController::viewDidLoad();
    buildStepTable();
    viewModel_->fetchReasonForVisitData();
}

void VTReasonForVisitViewController::registerCells(UIKit::UITableView& tableView) {
    registerCell<VTRowIconCarrotTableCell>(tableView);
}

void VTReasonForVisitViewController::navigateToAppointmentType(
    const VTBookAppointmentTransaction& transaction) {
    if (auto delegate = delegate_.lock())
        reportOnce([&] { delegate->selectedReason(transaction); });
}

std::int64_t VTReasonForVisitViewController::numberOfRowsInSection(UIKit::UITableView& /*tableView*/,
                                                                   std::int64_t section) {
    return viewModel_->numberOfRowsInSections(section);
}

std::shared_ptr<UIKit::UITableViewCell>
VTReasonForVisitViewController::cellForRowAt(UIKit::UITableView& tableView,
                                             const Foundation::IndexPath& indexPath) {
    auto cell = dequeueReusableCell<VTRowIconCarrotTableCell>(tableView, indexPath);
    cell->configureCell(viewModel_->rowData(indexPath.row()));
    return cell;
}

void VTReasonForVisitViewController::didSelectRowAt(UIKit::UITableView& /*tableView*/,
                                                    const Foundation::IndexPath& indexPath) {
    viewModel_->didSelect(indexPath.row());
}

} // namespace VantraCore

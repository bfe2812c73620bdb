#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewController.h"

#include "UIKit/UITableView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentTypeDelegate.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"

namespace VantraCore {

VTAppointmentTypeViewController::VTAppointmentTypeViewController(
    std::shared_ptr<VTAppointmentTypeViewModel> viewModel,
    const std::shared_ptr<VTAppointmentTypeDelegate>& delegate)
    : VTBookAppointmentStepViewController(localized(VTAppointmentTypeConstants::headerTitle)),
      viewModel_(std::move(viewModel)), delegate_(delegate) {}

void VTAppointmentTypeViewController::viewDidLoad() {
    VTBookAppointmentStepViewController::viewDidLoad();
    buildStepTable();
    viewModel_->fetchAppointmentTypeData();
}

void VTAppointmentTypeViewController::registerCells(UIKit::UITableView& tableView) {
    registerCell<VTAppointmentTypeTableViewCell>(tableView);
}

void VTAppointmentTypeViewController::navigateToAppointmentLocation(
    const VTBookAppointmentTransaction& transaction) {
    if (auto delegate = delegate_.lock())
        reportOnce([&] { delegate->selectedAppointmentType(transaction); });
}

std::int64_t VTAppointmentTypeViewController::numberOfRowsInSection(UIKit::UITableView& /*tableView*/,
                                                                    std::int64_t section) {
    return viewModel_->numberOfRowsInSections(section);
}

std::shared_ptr<UIKit::UITableViewCell>
VTAppointmentTypeViewController::cellForRowAt(UIKit::UITableView& tableView,
                                              const Foundation::IndexPath& indexPath) {
    auto cell = dequeueReusableCell<VTAppointmentTypeTableViewCell>(tableView, indexPath);
    cell->configureCell(viewModel_->rowData(indexPath.row()));
    return cell;
}

void VTAppointmentTypeViewController::didSelectRowAt(UIKit::UITableView& /*tableView*/,
                                                     const Foundation::IndexPath& indexPath) {
    viewModel_->didSelect(indexPath.row());
}

} // namespace VantraCore

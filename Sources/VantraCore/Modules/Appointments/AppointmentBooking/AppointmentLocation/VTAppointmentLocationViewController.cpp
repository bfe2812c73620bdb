#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewController.h"

#include "UIKit/UITableView.h"
#include "VantraCore/Models/Protocols/VTLocationViewDataSource.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentLocationDelegate.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleSubtitleHeaderView.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"

#include <string>

namespace VantraCore {

VTAppointmentLocationViewController::VTAppointmentLocationViewController(
    std::shared_ptr<VTAppointmentLocationViewModel> viewModel,
    const std::shared_ptr<VTAppointmentLocationDelegate>& delegate)
    : VTBookAppointmentStepViewController(localized(VTAppointmentLocationConstants::headerTitle)),
      viewModel_(std::move(viewModel)), delegate_(delegate) {}

void VTAppointmentLocationViewController::viewDidLoad() {
    VTBookAppointmentStepViewController::viewDidLoad();
    buildStepTable();
    viewModel_->fetchAppointmentLocationData();
}

void VTAppointmentLocationViewController::registerCells(UIKit::UITableView& tableView) {
    registerCell<VTAppointmentLocationTableViewCell>(tableView);
    registerHeaderFooterView<VTTitleSubtitleHeaderView>(tableView);
}

void VTAppointmentLocationViewController::navigateToAppointmentSchedule(
    const VTBookAppointmentTransaction& transaction) {
    if (auto delegate = delegate_.lock())
        reportOnce([&] { delegate->selectedAppointmentLocation(transaction); });
}

std::int64_t VTAppointmentLocationViewController::numberOfSections(UIKit::UITableView& /*tableView*/) {
    return viewModel_->numberOfSections();
}

std::int64_t VTAppointmentLocationViewController::numberOfRowsInSection(UIKit::UITableView& /*tableView*/,
                                                                        std::int64_t section) {
    return viewModel_->numberOfRowsInSections(section);
}

std::shared_ptr<UIKit::UITableViewCell>
VTAppointmentLocationViewController::cellForRowAt(UIKit::UITableView& tableView,
                                                  const Foundation::IndexPath& indexPath) {
    auto location = viewModel_->dataForRowAt(indexPath);
    if (!location)
        return emptyCell();
    auto cell = dequeueReusableCell<VTAppointmentLocationTableViewCell>(tableView, indexPath);
    cell->configureCell(*location);
    cell->setIndex(std::to_string(indexPath.row()));
    return cell;
}

std::shared_ptr<UIKit::UIView>
VTAppointmentLocationViewController::viewForHeaderInSection(UIKit::UITableView& tableView,
                                                            std::int64_t section) {
    auto header = dequeueReusableHeaderFooterView<VTTitleSubtitleHeaderView>(tableView);
    if (const auto* category = viewModel_->dataForHeaderIn(section))
        header->configure(*category);
    return header;
}

std::optional<UIKit::CGFloat>
VTAppointmentLocationViewController::heightForHeaderInSection(UIKit::UITableView& /*tableView*/,
                                                              std::int64_t section) {
    return viewModel_->heightForHeaderIn(section);
}

void VTAppointmentLocationViewController::didSelectRowAt(UIKit::UITableView& /*tableView*/,
                                                         const Foundation::IndexPath& indexPath) {
    viewModel_->didSelectAt(indexPath);
}

} // namespace VantraCore

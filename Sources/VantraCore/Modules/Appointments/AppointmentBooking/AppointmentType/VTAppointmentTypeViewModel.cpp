/*
 * Loads the visit types, turns them into row cards and writes the chosen one into the step's
 * booking record. A fetch announces itself to the screen, reads the list off the main thread and
 * stores it through setAppointmentTypeList, which then tells the screen to reload. The screen is
 * held weakly and looked up at each use, so a result that arrives after it has gone is stored
 * without a call.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewModel.h"

#include "UIKit/UIImage.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentType.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewBehaviour.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentListLoading.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewData.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentServiceProtocol.h"

namespace VantraCore {

VTAppointmentTypeViewModel::VTAppointmentTypeViewModel(
    std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
    VTBookAppointmentTransaction transaction)
    : appointmentService_(std::move(appointmentService)), transaction_(std::move(transaction)) {}

void VTAppointmentTypeViewModel::setView(const std::shared_ptr<VTAppointmentTypeViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

void VTAppointmentTypeViewModel::fetchAppointmentTypeData() {
    if (auto screen = view())
        screen->serviceStarted();
    auto self = std::static_pointer_cast<VTAppointmentTypeViewModel>(shared_from_this());
    // The lambda copies the service pointer instead of capturing this, so the background read
    // touches no member of the view model.
    loadListOffMain<VTAppointmentTypeModel>(
        self, [service = appointmentService_] { return service->fetchAppointmentTypeList(); },
        &VTAppointmentTypeViewModel::setAppointmentTypeList);
}

void VTAppointmentTypeViewModel::setAppointmentTypeList(std::vector<VTAppointmentTypeModel> list) {
    // The list is in place before serviceEnded(), because the reload reads its rows from it.
    appointmentTypeList_ = std::move(list);
    if (auto screen = view())
        screen->serviceEnded();
}

std::int64_t VTAppointmentTypeViewModel::numberOfRowsInSections(std::int64_t /*section*/) const {
    return static_cast<std::int64_t>(appointmentTypeList_.size());
}

std::shared_ptr<const VTRowIconCarrotViewDataSource>
VTAppointmentTypeViewModel::rowData(std::int64_t index) const {
    // The section is ignored by the count, so 0 serves as well as any other. The count is signed,
    // which lets a negative index be compared without conversion.
    if (index < 0 || index >= numberOfRowsInSections(0))
        return nullptr;
    const auto& entry = appointmentTypeList_[static_cast<std::size_t>(index)];
    // "95015" gives the video type; a code missing from the table, say "12345", gives no value and
    // falls back to the office type.
    const auto type =
        fromRawValue<VTAppointmentType>(entry.code).value_or(VTAppointmentType::officeVisitCode);
    return std::make_shared<VTRowIconCarrotViewData>(entry.display, std::nullopt, std::nullopt,
                                                     imageIcon(type)->withTintColor(VantraColor::primary()),
                                                     std::nullopt, VTRowViewType::iconCarrot());
}

void VTAppointmentTypeViewModel::didSelect(std::int64_t index) {
    if (index < 0 || index >= numberOfRowsInSections(0))
        return;
    const auto& entry = appointmentTypeList_[static_cast<std::size_t>(index)];
    // Compares the code and not the icon's type, so a row with an unknown code can still be chosen
    // although it shows the office icon.
    if (entry.code == rawValue(VTAppointmentType::videoVisitCode))
        return;
    // Overwrites an earlier choice, so coming back and tapping another row leaves just the latest
    // type in the record.
    transaction_.appointmentVisitType = VTAppointmentTypeModel(entry.code, entry.display);
    if (auto screen = view())
        screen->navigateToAppointmentLocation(transaction_);
}

} // namespace VantraCore

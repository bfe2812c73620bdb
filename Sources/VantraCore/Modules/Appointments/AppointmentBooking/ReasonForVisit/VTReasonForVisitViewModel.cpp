/*
 * Loads the visit reasons for a practitioner and turns them into card rows. The fetch runs off the
 * main thread and ends in setReasonForVisitList(), which stores the rows and tells the screen. A
 * tap writes the chosen reason into this step's record and passes that record to the screen.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewModel.h"

#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentListLoading.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewBehaviour.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewData.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentServiceProtocol.h"

namespace VantraCore {

VTReasonForVisitViewModel::VTReasonForVisitViewModel(
    std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
    VTBookAppointmentTransaction transaction)
    : appointmentService_(std::move(appointmentService)), transaction_(std::move(transaction)) {}

void VTReasonForVisitViewModel::setView(const std::shared_ptr<VTReasonForVisitViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

void VTReasonForVisitViewModel::fetchReasonForVisitData() {
    if (auto screen = view())
        screen->serviceStarted();
    // Without practitioner data this is nullopt, not an empty list, and the service gets it as
    // such.
    const auto codes = transaction_.practitionerData ? transaction_.practitionerData->specialityCodes()
                                                     : std::optional<std::vector<std::string>>();
    auto self = std::static_pointer_cast<VTReasonForVisitViewModel>(shared_from_this());
    // The lambda holds its own copies of the service pointer and the codes, so the background work
    // reads no member of the view model.
    loadListOffMain<VTReasonForVisitModel>(
        self, [service = appointmentService_, codes] { return service->fetchReasonForVisitList(codes); },
        &VTReasonForVisitViewModel::setReasonForVisitList);
}

void VTReasonForVisitViewModel::setReasonForVisitList(std::vector<VTReasonForVisitModel> list) {
    // Stored before serviceEnded(), so that the reload it triggers counts and draws the new rows.
    reasonForVisitList_ = std::move(list);
    if (auto screen = view())
        screen->serviceEnded();
}

std::int64_t VTReasonForVisitViewModel::numberOfRowsInSections(std::int64_t /*section*/) const {
    return static_cast<std::int64_t>(reasonForVisitList_.size());
}

std::shared_ptr<const VTRowIconCarrotViewDataSource>
VTReasonForVisitViewModel::rowData(std::int64_t index) const {
    // With three reasons, indexes 0 to 2 pass, while -1 and 3 give nullptr.
    if (index < 0 || index >= numberOfRowsInSections(0))
        return nullptr;
    return std::make_shared<VTRowIconCarrotViewData>(
        reasonForVisitList_[static_cast<std::size_t>(index)].display, std::nullopt, std::nullopt, nullptr,
        std::nullopt, VTRowViewType::noIconCarrot());
}

void VTReasonForVisitViewModel::didSelect(std::int64_t index) {
    if (index < 0 || index >= numberOfRowsInSections(0))
        return;
    const auto& reason = reasonForVisitList_[static_cast<std::size_t>(index)];
    // Replaces an earlier choice, so tapping a second reason after coming back leaves just that
    // one in the record.
    transaction_.reason = VTReasonForVisitModel(reason.code, reason.display);
    if (auto screen = view())
        screen->navigateToAppointmentType(transaction_);
}

} // namespace VantraCore

/*
 * Connects the reason list to the booking flow. Loading the view builds the table and then asks
 * the view model for rows. A tapped row comes back through navigateToAppointmentType() as a
 * booking record, which goes on to the delegate's selectedReason().
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewController.h"

#include "UIKit/UITableView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTReasonForVisitDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewModel.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotTableCell.h"

namespace VantraCore {

VTReasonForVisitViewController::VTReasonForVisitViewController(
    std::shared_ptr<VTReasonForVisitViewModel> viewModel,
    const std::shared_ptr<VTReasonForVisitDelegate>& delegate)
    : VTBookAppointmentCardStepViewController(localized(VTReasonForVisitConstants::headerTitle),
                                              std::move(viewModel), delegate) {}

VTReasonForVisitViewController::~VTReasonForVisitViewController() = default;

void VTReasonForVisitViewController::viewDidLoad() {
    VTBookAppointmentStepViewController::viewDidLoad();
    // Comes before the fetch, since the fetch ends in serviceEnded(), which asks for a reload.
    buildStepTable();
    viewModel_->fetchReasonForVisitData();
}

void VTReasonForVisitViewController::navigateToAppointmentType(
    const VTBookAppointmentTransaction& transaction) {
    // The record is captured by reference, so the lambda may use it only while this call runs.
    reportToFlow([&](VTReasonForVisitDelegate& flow) { flow.selectedReason(transaction); });
}

} // namespace VantraCore

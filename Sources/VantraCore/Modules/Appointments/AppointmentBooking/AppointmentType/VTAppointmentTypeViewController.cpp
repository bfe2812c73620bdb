/*
 * Connects the visit-type view model to the card table and to the booking flow. Loading the view
 * starts the fetch, the end of the fetch reloads the table, and a chosen type comes back through
 * navigateToAppointmentLocation, which passes the record on to the flow.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewController.h"

#include "UIKit/UITableView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentTypeDelegate.h"

namespace VantraCore {

VTAppointmentTypeViewController::VTAppointmentTypeViewController(
    std::shared_ptr<VTAppointmentTypeViewModel> viewModel,
    const std::shared_ptr<VTAppointmentTypeDelegate>& delegate)
    : VTBookAppointmentCardStepViewController(localized(VTAppointmentTypeConstants::headerTitle),
                                              std::move(viewModel), delegate) {}

VTAppointmentTypeViewController::~VTAppointmentTypeViewController() = default;

void VTAppointmentTypeViewController::viewDidLoad() {
    VTBookAppointmentStepViewController::viewDidLoad();
    // Built before the fetch, whose end asks for a reload of this table.
    buildStepTable();
    viewModel_->fetchAppointmentTypeData();
}

void VTAppointmentTypeViewController::navigateToAppointmentLocation(
    const VTBookAppointmentTransaction& transaction) {
    // The flow is held weakly, so the call goes through reportToFlow instead of using a stored
    // pointer directly.
    reportToFlow([&](VTAppointmentTypeDelegate& flow) { flow.selectedAppointmentType(transaction); });
}

} // namespace VantraCore

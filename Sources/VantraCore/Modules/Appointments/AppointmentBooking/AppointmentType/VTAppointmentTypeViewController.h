#pragma once
// The visit-type step: the visit types as cards with their icons under the step's title. A tap
// on a card chooses that type and hands the record to the booking flow at once; the video visit
// is listed but a tap on it does nothing.

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewBehaviour.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentCardStepViewController.h"

#include <memory>

namespace VantraCore {

class VTAppointmentTypeTableViewCell;
class VTAppointmentTypeDelegate;
class VTAppointmentTypeViewModel;

class VTAppointmentTypeViewController final
    : public VTBookAppointmentCardStepViewController<VTAppointmentTypeViewModel, VTAppointmentTypeDelegate,
                                                     VTAppointmentTypeTableViewCell>,
      public VTAppointmentTypeViewBehaviour {
public:
    // Create with UIKit::make. The delegate (the booking flow) is held weakly.
    VTAppointmentTypeViewController(std::shared_ptr<VTAppointmentTypeViewModel> viewModel,
                                    const std::shared_ptr<VTAppointmentTypeDelegate>& delegate);

    // Defined beside the screen, where the card list's types are complete.
    ~VTAppointmentTypeViewController() override;

    void viewDidLoad() override;

    void navigateToAppointmentLocation(const VTBookAppointmentTransaction& transaction) override;
    // No activity indicator: the list is a local file.
    void serviceStarted() override {}
    void serviceEnded() override { reloadOnMainQueue(); }
};

} // namespace VantraCore

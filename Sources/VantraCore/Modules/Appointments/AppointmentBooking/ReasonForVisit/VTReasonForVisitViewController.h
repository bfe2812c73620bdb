#pragma once
// The reason-for-visit step: the reasons as a list of cards under the step's title. A tap on a
// card chooses that reason and hands the record to the booking flow at once.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentCardStepViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewBehaviour.h"

#include <memory>

namespace VantraCore {

class VTRowIconCarrotTableCell;
class VTReasonForVisitDelegate;
class VTReasonForVisitViewModel;

class VTReasonForVisitViewController final
    : public VTBookAppointmentCardStepViewController<VTReasonForVisitViewModel, VTReasonForVisitDelegate,
                                                     VTRowIconCarrotTableCell>,
      public VTReasonForVisitViewBehaviour {
public:
    // Create with UIKit::make. The delegate (the booking flow) is held weakly.
    VTReasonForVisitViewController(std::shared_ptr<VTReasonForVisitViewModel> viewModel,
                                   const std::shared_ptr<VTReasonForVisitDelegate>& delegate);

    // Defined beside the screen, where the card list's types are complete.
    ~VTReasonForVisitViewController() override;

    void viewDidLoad() override;

    void navigateToAppointmentType(const VTBookAppointmentTransaction& transaction) override;
    // No activity indicator: the list is a local file.
    void serviceStarted() override {}
    void serviceEnded() override { reloadOnMainQueue(); }
};

} // namespace VantraCore

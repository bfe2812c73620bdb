#pragma once
// The reason-for-visit step: the reasons as a list of cards under the step's title. A tap on a
// card chooses that reason and hands the record to the booking flow at once.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewBehaviour.h"

#include <memory>

namespace VantraCore {

class VTReasonForVisitDelegate;
class VTReasonForVisitViewModel;

class VTReasonForVisitViewController final : public VTBookAppointmentStepViewController,
                                             public VTReasonForVisitViewBehaviour {
public:
    // Create with UIKit::make. The delegate (the booking flow) is held weakly.
    VTReasonForVisitViewController(std::shared_ptr<VTReasonForVisitViewModel> viewModel,
                                   const std::shared_ptr<VTReasonForVisitDelegate>& delegate);

    const std::shared_ptr<VTReasonForVisitViewModel>& viewModel() const { return viewModel_; }

    void viewDidLoad() override;

    void navigateToAppointmentType(const VTBookAppointmentTransaction& transaction) override;
    // No activity indicator: the list is a local file.
    void serviceStarted() override {}
    void serviceEnded() override { reloadOnMainQueue(); }

    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    void registerCells(UIKit::UITableView& tableView) override;

    const std::shared_ptr<VTReasonForVisitViewModel> viewModel_;
    const std::weak_ptr<VTReasonForVisitDelegate> delegate_;
};

} // namespace VantraCore

#pragma once
// The visit-type step: the visit types as cards with their icons under the step's title. A tap
// on a card chooses that type and hands the record to the booking flow at once; the video visit
// is listed but a tap on it does nothing.

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewBehaviour.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepViewController.h"

#include <memory>

namespace VantraCore {

class VTAppointmentTypeDelegate;
class VTAppointmentTypeViewModel;

class VTAppointmentTypeViewController final : public VTBookAppointmentStepViewController,
                                              public VTAppointmentTypeViewBehaviour {
public:
    // Create with UIKit::make. The delegate (the booking flow) is held weakly.
    VTAppointmentTypeViewController(std::shared_ptr<VTAppointmentTypeViewModel> viewModel,
                                    const std::shared_ptr<VTAppointmentTypeDelegate>& delegate);

    const std::shared_ptr<VTAppointmentTypeViewModel>& viewModel() const { return viewModel_; }

    void viewDidLoad() override;

    void navigateToAppointmentLocation(const VTBookAppointmentTransaction& transaction) override;
    // No activity indicator: the list is a local file.
    void serviceStarted() override {}
    void serviceEnded() override { reloadOnMainQueue(); }

    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    void registerCells(UIKit::UITableView& tableView) override;

    const std::shared_ptr<VTAppointmentTypeViewModel> viewModel_;
    const std::weak_ptr<VTAppointmentTypeDelegate> delegate_;
};

} // namespace VantraCore

#pragma once
// The location step: the practitioner's active locations, then the inactive ones (muted, under
// their own title, not choosable), under the step's title. A tap on an active location chooses
// it and hands the record to the booking flow at once. Without any location the step says that
// none could be loaded, under the title, so the patient knows to go back.

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewBehaviour.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepViewController.h"

#include <memory>

namespace VantraCore {

class VTAppointmentLocationDelegate;
class VTAppointmentLocationViewModel;

class VTAppointmentLocationViewController final : public VTBookAppointmentStepViewController,
                                                  public VTAppointmentLocationViewBehaviour {
public:
    // Create with UIKit::make. The delegate (the booking flow) is held weakly.
    VTAppointmentLocationViewController(std::shared_ptr<VTAppointmentLocationViewModel> viewModel,
                                        const std::shared_ptr<VTAppointmentLocationDelegate>& delegate);

    const std::shared_ptr<VTAppointmentLocationViewModel>& viewModel() const { return viewModel_; }

    void viewDidLoad() override;

    void navigateToAppointmentSchedule(const VTBookAppointmentTransaction& transaction) override;
    void serviceStarted() override {}
    void serviceEnded() override;
    void viewDidLayoutSubviews() override;

    std::int64_t numberOfSections(UIKit::UITableView& tableView) override;
    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeaderInSection(UIKit::UITableView& tableView,
                                                          std::int64_t section) override;
    std::optional<UIKit::CGFloat> heightForHeaderInSection(UIKit::UITableView& tableView,
                                                           std::int64_t section) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    void registerCells(UIKit::UITableView& tableView) override;
    void showNoLocationLine();

    const std::shared_ptr<VTAppointmentLocationViewModel> viewModel_;
    const std::weak_ptr<VTAppointmentLocationDelegate> delegate_;
};

} // namespace VantraCore

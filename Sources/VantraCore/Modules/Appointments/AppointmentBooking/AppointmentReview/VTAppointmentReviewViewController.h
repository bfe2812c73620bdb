#pragma once
// The review step: the booking record as rows (practitioner, reason, location, date and time,
// note) under the reservation note, the medical-records switch, and the schedule button. While
// a booking runs the schedule button, the EDIT link and the flow's back and close buttons are
// off, so one tap sends one booking; a failed booking shows the generic alert and the patient
// can try again.

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "UIKit/UIViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTCommentsViewBehaviour.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTReviewAppointmentFooterViewDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewControllerDelegate.h"

#include <memory>

namespace UIKit {
class UIActivityIndicatorView;
class UIButton;
} // namespace UIKit

namespace VantraCore {

class PrimaryButton;
class VTAppointmentReviewCoordinator;
class VTAppointmentReviewViewModel;
class VTReviewAppointmentDelegate;
class VTReviewAppointmentHeaderView;

class VTAppointmentReviewViewController final : public UIKit::UIViewController,
                                                public VTCommentsViewBehaviour,
                                                public VTReviewAppointmentFooterViewDelegate,
                                                public VTCommentsViewControllerDelegate,
                                                public UIKit::UITableViewDataSource,
                                                public UIKit::UITableViewDelegate {
public:
    // Create with UIKit::make. The delegate (the booking flow) is held weakly.
    VTAppointmentReviewViewController(std::shared_ptr<VTAppointmentReviewViewModel> viewModel,
                                      std::shared_ptr<VTAppointmentReviewCoordinator> coordinator,
                                      const std::shared_ptr<VTReviewAppointmentDelegate>& delegate);

    const std::shared_ptr<VTAppointmentReviewViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<UIKit::UITableView>& tableView();
    const std::shared_ptr<PrimaryButton>& scheduleButton();
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityIndicator();
    // The medical-records switch, kept across reloads of the footer.
    bool sendMyMedicalRecords() const { return sendMyMedicalRecords_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void didSelectScehduleButton(UIKit::UIButton* sender);

    void serviceStarted() override;
    void serviceEnded() override;
    void reloadUI() override;
    void didToggleSwitch(UIKit::UISwitch& toggleSwitch) override;
    void didUpdate(const std::optional<std::string>& text) override;

    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForFooterInSection(UIKit::UITableView& tableView,
                                                          std::int64_t section) override;

private:
    std::shared_ptr<VTAppointmentReviewViewController> sharedSelf();
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupForVoiceover();
    // Turns the screen's and the flow's controls off while a booking runs.
    void setBooking(bool booking);

    const std::shared_ptr<VTAppointmentReviewViewModel> viewModel_;
    const std::shared_ptr<VTAppointmentReviewCoordinator> coordinator_;
    const std::weak_ptr<VTReviewAppointmentDelegate> delegate_;
    std::shared_ptr<UIKit::UITableView> tableView_;
    const std::shared_ptr<VTReviewAppointmentHeaderView> tableHeaderView_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityIndicator_;
    std::shared_ptr<PrimaryButton> scheduleButton_;
    bool sendMyMedicalRecords_ = false;
};

} // namespace VantraCore

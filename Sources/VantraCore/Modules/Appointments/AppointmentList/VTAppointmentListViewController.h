#pragma once
// The appointments tab's root screen: an add button at the top right (to the care team) and a
// grouped list of today's, upcoming, to-be-scheduled and past appointments under the page title,
// the past section ending in a see-past button. Loads on every appearance, on a pull and when
// the network returns; today and upcoming cards open the appointment's details.

#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewBehaviour.h"

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace Typorum {
class TypographyButton;
class TypographyLabel;
} // namespace Typorum
namespace UIKit {
class UIActivityIndicatorView;
class UIRefreshControl;
class UITableView;
} // namespace UIKit

namespace VantraCore {

class VTAppointmentListViewModel;
class VTAppointmentsListCoordinator;

class VTAppointmentListViewController final : public UIKit::UIViewController,
                                              public UIKit::UITableViewDataSource,
                                              public UIKit::UITableViewDelegate,
                                              public VTAppointmentListViewBehaviour {
public:
    VTAppointmentListViewController(std::shared_ptr<VTAppointmentListViewModel> viewModel,
                                    std::shared_ptr<VTAppointmentsListCoordinator> coordinator);

    const std::shared_ptr<VTAppointmentListViewModel>& viewModel() const { return viewModel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // VTAppointmentListViewBehaviour, on the main queue.
    void noNetworkAvailable() override;
    void networkAvailable() override;
    void serviceStarted() override;
    void serviceEnded() override;
    void showError(const std::exception& error) override;
    void navigateToAppointmentDetails(const std::string& appointmentStatus, const std::string& appointmentID) override;

    std::int64_t numberOfSections(UIKit::UITableView& tableView) override;
    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeaderInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UIView> viewForFooterInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    std::shared_ptr<VTAppointmentListViewController> sharedSelf();
    void buildScreen();
    void additionalSetup();
    void buildHeirarchy();
    void buildConstraints();
    void setupAutomationIdentifiers();
    void setupForVoiceover();
    void refreshPage();
    void pullToRefresh();
    void didSelectTopRightButton();
    void handleSeeAllPastAppointments() {}

    const std::shared_ptr<VTAppointmentListViewModel> viewModel_;
    const std::shared_ptr<VTAppointmentsListCoordinator> coordinator_;
    std::shared_ptr<UIKit::UITableView> tableView_;
    std::shared_ptr<UIKit::UIRefreshControl> refreshControl_;
    std::shared_ptr<UIKit::UIView> seePastAppointmentsContainerView_;
    std::shared_ptr<Typorum::TypographyButton> seePastAppointmentsButton_;
    std::shared_ptr<Typorum::TypographyButton> topRightButton_;
    std::shared_ptr<UIKit::UIView> tableHeaderView_;
    std::shared_ptr<Typorum::TypographyLabel> headerLabel_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityIndicator_;
};

} // namespace VantraCore

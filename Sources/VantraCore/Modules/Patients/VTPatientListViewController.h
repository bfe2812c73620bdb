#pragma once
// Lists the FHIR source's patients over the app background, with an activity
// indicator while a fetch runs; a tap on a row signs that patient in. Fetches
// when the view loads and whenever the network comes back.

#include "VantraCore/Modules/Base/VTBaseViewController.h"
#include "VantraCore/Modules/Patients/PatientListViewBehaviour.h"

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"

#include <memory>

namespace UIKit {
class UIActivityIndicatorView;
class UIImageView;
class UITableView;
} // namespace UIKit

namespace VantraCore {

class VTPatientListCoordinator;
class VTPatientListViewModel;

class VTPatientListViewController final : public VTBaseViewController,
                                          public PatientListViewBehaviour,
                                          public UIKit::UITableViewDataSource,
                                          public UIKit::UITableViewDelegate {
public:
    VTPatientListViewController(std::shared_ptr<VTPatientListViewModel> viewModel,
                                std::shared_ptr<VTPatientListCoordinator> coordinator);

    void viewDidLoad() override;
    void backButtonAction(UIKit::UIBarButtonItem& sender) override;

    // PatientListViewBehaviour. The loading state changes on the main queue;
    // serviceEnded() runs at once when called there, so a new list and its reload
    // are one step.
    void serviceStarted() override;
    void serviceEnded() override;
    void navigateToDashboard() override;
    void noNetworkAvailable() override;
    void networkAvailable() override;

    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    std::shared_ptr<VTPatientListViewController> sharedSelf();
    void additionalSetup();
    void registerCell();
    void buildViewHeirarchy();
    void buildConstraints();
    void showLoaded();

    const std::shared_ptr<VTPatientListCoordinator> coordinator_;
    const std::shared_ptr<VTPatientListViewModel> viewModel_;
    const std::shared_ptr<UIKit::UIImageView> backgroundImage_;
    const std::shared_ptr<UIKit::UIActivityIndicatorView> activityIndicator_;
    const std::shared_ptr<UIKit::UITableView> patientsTableView_;
};

} // namespace VantraCore

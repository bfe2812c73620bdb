#pragma once
// The home dashboard: the app background with a search and a profile button at the top and,
// below them, a table greeting the patient by name over the clinics and the doctors carousels.
// While a load runs only the spinner shows. A card opens its practitioner or location, the
// profile button the profile (showing the navigation bar, which the dashboard hides again
// whenever it comes back). Loads when its view has loaded and whenever the network returns.

#include "VantraCore/Modules/Home/TableViewCells/VTClinicListTableCellDelegate.h"
#include "VantraCore/Modules/Home/TableViewCells/VTDoctorListTableCellDelegate.h"
#include "VantraCore/Modules/Home/VTHomeViewBehaviour.h"

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UITableView;
} // namespace UIKit

namespace VantraCore {

class VTHomeCoordinator;
class VTHomeViewModel;

class VTHomeViewController final : public UIKit::UIViewController,
                                   public UIKit::UITableViewDataSource,
                                   public UIKit::UITableViewDelegate,
                                   public VTHomeViewBehaviour,
                                   public VTDoctorListTableCellDelegate,
                                   public VTClinicListTableCellDelegate {
public:
    VTHomeViewController(std::shared_ptr<VTHomeViewModel> viewModel,
                         std::shared_ptr<VTHomeCoordinator> coordinator);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // VTHomeViewBehaviour. The loading state changes on the main queue; serviceEnded() runs at
    // once when called there, so new content and its reload are one step.
    void serviceStarted() override;
    void serviceEnded() override;
    void showServiceError() override;
    void noNetworkAvailable() override;
    void networkAvailable() override;
    void navigateToPractitionerDetails(const std::shared_ptr<VTPractitionerModel>& doctor) override;
    void navigateToLocationDetails(const std::shared_ptr<VTLocationModel>& location) override;

    void didSelectDoctor(VTDoctorListTableCell& cell, const Foundation::IndexPath& indexPath) override;
    void didSelectClinic(VTClinicListTableCell& cell, const Foundation::IndexPath& indexPath) override;
    void didSelectProfileButton();

    std::int64_t numberOfSections(UIKit::UITableView& tableView) override;
    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeaderInSection(UIKit::UITableView& tableView,
                                                          std::int64_t section) override;

private:
    std::shared_ptr<VTHomeViewController> sharedSelf();
    const std::shared_ptr<UIKit::UIButton>& profileButton();
    void buildView();
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupForVoiceOver();
    void showLoaded();

    const std::shared_ptr<UIKit::UIView> mainView_;
    const std::shared_ptr<UIKit::UIImageView> backgroundImage_;
    const std::shared_ptr<UIKit::UIButton> searchButton_;
    std::shared_ptr<UIKit::UIButton> profileButton_;
    const std::shared_ptr<UIKit::UIActivityIndicatorView> activityIndicator_;
    const std::shared_ptr<UIKit::UITableView> tableView_;
    const std::shared_ptr<Typorum::TypographyLabel> patientNameLabel_;
    const std::shared_ptr<UIKit::UIView> tableHeaderView_;
    const std::shared_ptr<VTHomeCoordinator> coordinator_;
    const std::shared_ptr<VTHomeViewModel> viewModel_;
};

} // namespace VantraCore

/*
 * Ties a table view to a view model and a coordinator: one object is the table's data source and
 * delegate and also the view model's screen. A fetch reaches it as serviceStarted, then
 * serviceEnded, then showError if a request failed. A tap handed to the view model's didSelect
 * comes back as one of the two navigateTo calls, which carry the chosen model.
 */
#pragma once
// The care-team screen: a heading that scrolls with the rows, the to-be-scheduled cards and the
// care team's practitioners, and the help-me-find-care button, shown once the fetch has ended.

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "VantraCore/Modules/Base/VTBaseViewController.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamViewBehaviour.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIActivityIndicatorView;
class UITableView;
} // namespace UIKit

namespace VantraCore {

class PrimaryButton;
class VTCareTeamCoordinator;
class VTCareTeamViewModel;

class VTCareTeamViewController : public VTBaseViewController,
                                 public VTCareTeamViewBehaviour,
                                 public UIKit::UITableViewDataSource,
                                 public UIKit::UITableViewDelegate {
public:
    VTCareTeamViewController(std::shared_ptr<VTCareTeamViewModel> viewModel,
                             std::shared_ptr<VTCareTeamCoordinator> coordinator);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backButtonAction(UIKit::UIBarButtonItem& sender) override;

    // Called directly by startFetching, on the caller's thread, before the background work begins.
    void serviceStarted() override;
    // Arrives on the main queue after a failed fetch too. The view model's lists and sections are
    // already replaced, so rows read from here on are the new ones.
    void serviceEnded() override;
    // Follows serviceEnded, at most once per fetch, so rows from a request that succeeded can
    // stand beside the error.
    void showError(const std::exception_ptr& error) override;
    void navigateToToBeScheduledScreen(const std::shared_ptr<VTServiceRequestModel>& data) override;
    void navigateToPractitionerScreen(const std::shared_ptr<VTPractitionerModel>& practitionerModel) override;

    std::int64_t numberOfSections(UIKit::UITableView&) override;
    // The view model numbers sections by position among the non-empty lists, so section 0 is the
    // care team when nothing is to be scheduled.
    std::int64_t numberOfRowsInSection(UIKit::UITableView&, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView&,
                                                         const Foundation::IndexPath& indexPath) override;
    std::optional<UIKit::CGFloat> heightForHeaderInSection(UIKit::UITableView&, std::int64_t) override;
    std::shared_ptr<UIKit::UIView> viewForHeaderInSection(UIKit::UITableView&, std::int64_t section) override;
    void didSelectRowAt(UIKit::UITableView&, const Foundation::IndexPath& indexPath) override;

private:
    void buildViews();
    void didTapHelpMeButton();

    // Held strongly, while the view model keeps its view weakly, so these two references form no
    // ownership cycle.
    std::shared_ptr<VTCareTeamViewModel> viewModel_;
    std::shared_ptr<VTCareTeamCoordinator> coordinator_;
    std::shared_ptr<UIKit::UIView> containerView_, tableHeaderView_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityLoader_;
    std::shared_ptr<UIKit::UITableView> tableView_;
    std::shared_ptr<Typorum::TypographyLabel> headerLabel_;
    std::shared_ptr<PrimaryButton> helpMeButton_;
};

} // namespace VantraCore

/*
 * Declares a controller that is the table's data source and delegate as well as the view its view
 * model calls back. It owns the view model and the coordinator, while the view model refers back
 * to it weakly, so the two do not keep each other alive. The coordinator stays alive for as long
 * as this screen holds it.
 */
#pragma once
// The environment list: a heading above one chevron row per environment. Tapping a row asks
// for confirmation ("YES" / "NO"); yes switches to that environment and goes back to sign-in.
// It shows the navigation bar the sign-in screen hides, for the title and the back button.

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "VantraCore/Modules/Base/VTBaseViewController.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListViewBehaviour.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}

namespace UIKit {
class UITableView;
}

namespace VantraCore {

class VTEnvironmentListCoordinator;
class VTEnvironmentListViewodel;

class VTEnvironmentListViewController final : public VTBaseViewController,
                                              public VTEnvironmentListViewBehaviour,
                                              public UIKit::UITableViewDataSource,
                                              public UIKit::UITableViewDelegate {
public:
    // Stores the two objects and builds no views; those follow in viewDidLoad() or on first
    // access.
    VTEnvironmentListViewController(std::shared_ptr<VTEnvironmentListViewodel> viewModel,
                                    std::shared_ptr<VTEnvironmentListCoordinator> coordinator);

    const std::shared_ptr<VTEnvironmentListViewodel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<VTEnvironmentListCoordinator>& coordinator() const { return coordinator_; }
    // These three accessors create their view on the first call and return the same one
    // afterwards. tableView() also needs the controller to be owned by a shared_ptr.
    const std::shared_ptr<UIKit::UITableView>& tableView();
    const std::shared_ptr<UIKit::UIView>& tableHeaderView();
    const std::shared_ptr<Typorum::TypographyLabel>& headerTitleLabel();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Called by the view model after a switch and by backButtonAction().
    void popViewController() override;
    void backButtonAction(UIKit::UIBarButtonItem& sender) override;

    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    // This object as a shared_ptr of its own type, for the calls that take one.
    std::shared_ptr<VTEnvironmentListViewController> self();
    void buildHeirarchy();
    void buildConstraints();
    void registerCells();
    void additionalSetup();

    // Both pointers are const, so a controller keeps the same view model and coordinator for life.
    const std::shared_ptr<VTEnvironmentListViewodel> viewModel_;
    const std::shared_ptr<VTEnvironmentListCoordinator> coordinator_;
    // Null until the accessor of the same name is first called, so other code should go through
    // the accessors.
    std::shared_ptr<UIKit::UITableView> tableView_;
    std::shared_ptr<UIKit::UIView> tableHeaderView_;
    std::shared_ptr<Typorum::TypographyLabel> headerTitleLabel_;
};

} // namespace VantraCore

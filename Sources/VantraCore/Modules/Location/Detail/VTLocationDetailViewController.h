#pragma once
// One care location: its picture across the top (it stretches when the content is pulled down
// and shrinks away as it scrolls up), the name under it, a contact row (address, directions,
// phone) and an identifiers row, with a round back button floating over the picture. While a
// fetch by id runs, the table hides behind the loader.

#include "VantraCore/Modules/Base/VTBaseViewController.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationContactCellDelegate.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailViewBehaviour.h"

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"

#include <memory>

namespace UIKit {
class NSLayoutConstraint;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UITableView;
} // namespace UIKit

namespace VantraCore {

class VTLocationDetailCoordinator;
class VTLocationDetailHeaderView;
class VTLocationDetailViewModel;

class VTLocationDetailViewController final : public VTBaseViewController,
                                             public VTLocationDetailViewBehaviour,
                                             public VTLocationContactCellDelegate,
                                             public UIKit::UITableViewDataSource,
                                             public UIKit::UITableViewDelegate {
public:
    VTLocationDetailViewController(std::shared_ptr<VTLocationDetailViewModel> viewModel,
                                   std::shared_ptr<VTLocationDetailCoordinator> coordinator);

    // The picture's height at rest: 0.26 of the screen's height.
    UIKit::CGFloat imageDefaultHeight() const { return imageDefaultHeight_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Both on the main queue, later.
    void serviceStarted() override;
    void serviceEnded() override;

    void didSelectDirection() override;
    void didSelctPhoneNumber() override;

    std::int64_t numberOfSections(UIKit::UITableView& tableView) override;
    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeaderInSection(UIKit::UITableView& tableView,
                                                          std::int64_t section) override;
    std::optional<UIKit::CGFloat> heightForHeaderInSection(UIKit::UITableView& tableView,
                                                           std::int64_t section) override;
    std::optional<UIKit::CGFloat> heightForFooterInSection(UIKit::UITableView& tableView,
                                                           std::int64_t section) override;
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;

private:
    std::shared_ptr<VTLocationDetailViewController> sharedSelf();
    void buildUI();
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void registerCells();
    void setupAutomationIdentifiers();
    void setupForVoiceOver();
    void setImageForTopImageView();
    void updateHeaderTitle();
    void didSelectBackButton();

    const UIKit::CGFloat imageDefaultHeight_;
    const std::shared_ptr<VTLocationDetailViewModel> viewModel_;
    const std::shared_ptr<VTLocationDetailCoordinator> coordinator_;
    std::shared_ptr<UIKit::UIImageView> topImage_;
    std::shared_ptr<UIKit::UIView> tableHeaderView_;
    std::shared_ptr<VTLocationDetailHeaderView> headerTitleView_;
    std::shared_ptr<UIKit::UIButton> backButton_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityLoader_;
    std::shared_ptr<UIKit::UITableView> tableView_;
    std::shared_ptr<UIKit::NSLayoutConstraint> headerImageHeightConstraint_;
};

} // namespace VantraCore

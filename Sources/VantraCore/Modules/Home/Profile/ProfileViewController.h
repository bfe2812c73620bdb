#pragma once
// The profile: the signed-in patient's details as title-and-value rows over the app background,
// as the hub held them when the screen opened, and a log-out button below the list that signs
// out at once. The back button pops the screen. Opening it sets the navigation bar's default
// scroll-edge look, which stays after the screen closes.

#include "VantraCore/Modules/Base/VTBaseViewController.h"

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"

#include <memory>

namespace UIKit {
class UIImageView;
class UITableView;
} // namespace UIKit

namespace VantraCore {

class PrimaryButton;
class ProfileCoordinator;
class ProfileViewModel;

class ProfileViewController final : public VTBaseViewController,
                                    public UIKit::UITableViewDataSource,
                                    public UIKit::UITableViewDelegate {
public:
    explicit ProfileViewController(std::shared_ptr<ProfileCoordinator> coordinator);

    void viewDidLoad() override;
    void backButtonAction(UIKit::UIBarButtonItem& sender) override;
    void didTapLogout();

    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;

private:
    std::shared_ptr<ProfileViewController> sharedSelf();
    const std::shared_ptr<PrimaryButton>& logoutButton();
    void additionalSetup();
    void buildHeirarchy();
    void buildConstraints();
    void setupAutomationIdentifiers();
    void setupForVoiceOver();

    const std::shared_ptr<UIKit::UIImageView> backgroundImage_;
    const std::shared_ptr<UIKit::UITableView> profileTableView_;
    std::shared_ptr<PrimaryButton> logoutButton_;
    const std::shared_ptr<ProfileViewModel> viewModel_;
    const std::shared_ptr<ProfileCoordinator> coordinator_;
};

} // namespace VantraCore

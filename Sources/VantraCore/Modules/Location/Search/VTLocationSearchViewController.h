#pragma once
// The place search: a search field over a table whose header row takes the device's current
// place and whose one section lists the places the typed text predicts. A tapped prediction,
// or the current place, goes to the delegate and the search closes; cancel (presented) or back
// (pushed) closes it with nothing handed back. The loader turns while any request runs.

#include "VantraCore/Manager/VTLocationManagerDelegate.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewBehaviour.h"

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "UIKit/UITextFieldDelegate.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace Typorum {
class TypographyButton;
}
namespace UIKit {
class UIActivityIndicatorView;
class UIButton;
class UITableView;
class UITextField;
} // namespace UIKit

namespace VantraCore {

class VTLocationHeaderView;
class VTLocationSearchCoordinator;
class VTLocationSearchViewControllerDelegate;
class VTLocationSearchViewModel;

class VTLocationSearchViewController final : public UIKit::UIViewController,
                                             public VTLocationSearchViewBehaviour,
                                             public VTLocationManagerDelegate,
                                             public UIKit::UITableViewDataSource,
                                             public UIKit::UITableViewDelegate,
                                             public UIKit::UITextFieldDelegate {
public:
    // The delegate is held weakly: it is the screen that opened the search, alive beneath it.
    VTLocationSearchViewController(
        std::shared_ptr<VTLocationSearchViewModel> viewModel,
        std::weak_ptr<VTLocationSearchViewControllerDelegate> locationSearcDelegate,
        std::shared_ptr<VTLocationSearchCoordinator> coordinator);

    const std::shared_ptr<VTLocationSearchViewModel>& viewModel() const { return viewModel_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // VTLocationSearchViewBehaviour. The loader turns from the first start to the last end;
    // a place is handed back (and the search closed) once at most.
    void reloadUI() override;
    void serviceStarted() override;
    void serviceEnded() override;
    void placeDetailsFetched(const std::optional<VTGMPlaceDetailModel>& data) override;
    void showError(const std::exception& error) override;

    // VTLocationManagerDelegate: reports are taken only while a current-place request runs.
    void didUpdateLocation(std::optional<double> lat, std::optional<double> lng) override;
    void permissionDenied() override;

    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeaderInSection(UIKit::UITableView& tableView,
                                                          std::int64_t section) override;
    std::optional<UIKit::CGFloat> heightForHeaderInSection(UIKit::UITableView& tableView,
                                                           std::int64_t section) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

    bool textFieldShouldReturn(UIKit::UITextField& textField) override;

private:
    std::shared_ptr<VTLocationSearchViewController> sharedSelf();
    bool isPresented() const;
    void buildUI();
    void makeViews();
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupForVoiceOver();
    void close();
    void showPermissionAlert();
    void placeMarkFound(double lat, double lng, const std::optional<std::string>& state,
                        const std::optional<std::string>& city);

    void didEditTextField();
    void didSelectTextField();
    void didSelectCancelButton();
    void didSelectBackButton();
    void didTapCurrentLocation();

    const std::shared_ptr<VTLocationSearchViewModel> viewModel_;
    const std::weak_ptr<VTLocationSearchViewControllerDelegate> locationSearcDelegate_;
    const std::shared_ptr<VTLocationSearchCoordinator> coordinator_;
    std::shared_ptr<UIKit::UITableView> tableView_;
    std::shared_ptr<UIKit::UITextField> searchTextField_;
    std::shared_ptr<Typorum::TypographyButton> cancelButton_;
    std::shared_ptr<UIKit::UIButton> backButton_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityLoader_;
    std::shared_ptr<VTLocationHeaderView> tableHeaderView_;
    // Main thread only.
    int requestsRunning_ = 0;
    bool locatingCurrentPlace_ = false;
    bool handedBack_ = false;
};

} // namespace VantraCore

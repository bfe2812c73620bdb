#pragma once
// The speciality page: the speciality's title, a search field (which opens the find-care search
// with the field transition), a row of removable filter chips while there are any, and the
// practitioners under a header whose button opens the provider filter. A row opens the
// practitioner screen. While the list scrolls the title fades and the top of the page moves up
// with it, by at most the distance from the resting search field to the navigation bar.

#include "VantraCore/Modules/Base/VTBaseViewController.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareViewControllerDelegate.h"
#include "VantraCore/Modules/FindCare/Home/TransitionAnimaters/VTFindCareTransitionProtocol.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewBehaviour.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/View/VTSpecialityDetailHeaderVewDelegate.h"

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "UIKit/UITextFieldDelegate.h"

#include <functional>
#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class NSLayoutConstraint;
class UIActivityIndicatorView;
class UITableView;
class UITextField;
} // namespace UIKit

namespace VantraCore {

class VTFilterCollectionView;
class VTSpecialityDetailCoordinator;
class VTSpecialityDetailViewModel;
class VTTitleView;

class VTSpecialityDetailViewController : public VTBaseViewController,
                                         public UIKit::UITableViewDataSource,
                                         public UIKit::UITableViewDelegate,
                                         public UIKit::UITextFieldDelegate,
                                         public VTSpecialityDetailViewBehaviour,
                                         public VTSpecialityDetailHeaderVewDelegate,
                                         public VTFindCareViewControllerDelegate,
                                         public VTFindCareTransitionProtocol {
public:
    VTSpecialityDetailViewController(std::shared_ptr<VTSpecialityDetailViewModel> viewModel,
                                     std::shared_ptr<VTSpecialityDetailCoordinator> coordinator,
                                     std::string title);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // Clears the navigation controller's delegate, so the pop has the standard animation.
    void backButtonAction(UIKit::UIBarButtonItem& sender) override;

    // VTSpecialityDetailViewBehaviour: at once on the main thread, else queued on the main queue.
    void serviceStarted() override;
    void serviceEnded() override;
    void reloadUI() override;
    void showError(const std::exception_ptr& error) override;

    void didSelectFilter() override;
    // Only the filters reach the view model; the place is not used here.
    void didUpdateData(const std::vector<VTFindCareFilter>& data,
                       const std::optional<VTGMPlaceDetailModel>& selectedLocation) override;

    std::shared_ptr<UIKit::UITextField> searchField() const override { return searchTextField_; }
    UIKit::CGFloat searchFieldWidth() const override;

    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeaderInSection(UIKit::UITableView& tableView,
                                                          std::int64_t section) override;
    std::optional<UIKit::CGFloat> heightForHeaderInSection(UIKit::UITableView& tableView,
                                                           std::int64_t section) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    // The collapsing title follows the list's offset.
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;

    void textFieldDidBeginEditing(UIKit::UITextField& textField) override;

    // The collapse distance measured when the screen last appeared.
    UIKit::CGFloat scrollOffsetY() const { return scrollOffsetY_; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& titleViewTopConstraint() const {
        return titleViewTopConstraint_;
    }
    const std::shared_ptr<VTTitleView>& titleView() const { return titleView_; }
    const std::shared_ptr<UIKit::UITableView>& tableView() const { return tableView_; }
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityLoader() const { return activityLoader_; }
    const std::shared_ptr<VTFilterCollectionView>& filterCollectionView() const {
        return filterCollectionView_;
    }

private:
    std::shared_ptr<VTSpecialityDetailViewController> sharedSelf();
    void onMain(std::function<void(VTSpecialityDetailViewController&)> work);
    void buildScreen();
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void registerCells();
    void setupAutomationIdentifiers();
    void setupVoiceOver();
    void updateFilterView();
    void performReload();
    // Moves and fades the title for a list offset of `y`.
    void collapseTitle(UIKit::CGFloat y);

    std::shared_ptr<UIKit::UITextField> searchTextField_;
    std::shared_ptr<UIKit::UITableView> tableView_;
    std::shared_ptr<VTTitleView> titleView_;
    std::shared_ptr<Typorum::TypographyLabel> errorLabel_;
    std::shared_ptr<VTFilterCollectionView> filterCollectionView_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityLoader_;
    std::shared_ptr<UIKit::NSLayoutConstraint> titleViewTopConstraint_;
    std::shared_ptr<UIKit::NSLayoutConstraint> filterCollectionViewHeightConstraint_;
    const std::shared_ptr<VTSpecialityDetailViewModel> viewModel_;
    const std::shared_ptr<VTSpecialityDetailCoordinator> coordinator_;
    const std::string viewTitle_;
    UIKit::CGFloat scrollOffsetY_ = 0;
};

} // namespace VantraCore

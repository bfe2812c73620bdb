#pragma once
// The find-care search screen: a search field with a cancel / filter button beside it, a bar of
// removable filter chips, a bar of category chips, and the results table (top results in three
// titled sections with see-all footers, or one category's list), a no-results label and a
// loading indicator. The navigation bar stays hidden; the keyboard comes up when the screen
// appears. Every edit searches at once; the view model drops stale answers.

#include "VantraCore/Modules/Base/VTBaseViewController.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleFooterViewDelegate.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareViewControllerDelegate.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionViewDelegate.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareSearchTransition.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareState.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareViewBehaviour.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewControllerDelegate.h"

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "UIKit/UITextFieldDelegate.h"

#include <memory>
#include <optional>

namespace Typorum {
class TypographyButton;
class TypographyLabel;
} // namespace Typorum
namespace UIKit {
class NSLayoutConstraint;
class UIActivityIndicatorView;
class UIControl;
class UIGestureRecognizer;
class UITableView;
class UITextField;
} // namespace UIKit

namespace VantraCore {

class VTCategoryCollectionView;
class VTFilterCollectionView;
class VTFindCareCoordinator;
class VTFindCareViewModel;

class VTFindCareViewController : public VTBaseViewController,
                                 public UIKit::UITextFieldDelegate,
                                 public UIKit::UITableViewDelegate,
                                 public UIKit::UITableViewDataSource,
                                 public VTFindCareViewBehaviour,
                                 public VTTitleFooterViewDelegate,
                                 public VTCategoryCollectionViewDelegate,
                                 public VTFindCareViewControllerDelegate,
                                 public VTLocationSearchViewControllerDelegate,
                                 public VTFindCareSearchTransition {
public:
    VTFindCareViewController(std::shared_ptr<VTFindCareViewModel> viewModel,
                             std::shared_ptr<VTFindCareCoordinator> coordinator);

    std::shared_ptr<UIKit::UITextField> searchField() const override { return searchTextField_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void backButtonAction(UIKit::UIBarButtonItem& sender) override;

    VTFindCareState findCareState() const {
        return findCareState_.value_or(VTFindCareState::searchWithKeyboard);
    }
    // Every assignment, of the same state too, runs the state's change.
    void setFindCareState(VTFindCareState state);

    // VTFindCareViewBehaviour: each schedules its work on the main queue, in call order.
    void serviceStarted() override;
    void serviceEnded() override;
    void reload() override;
    void reloadSection(std::int64_t /*at*/) override {}
    void showError(const std::exception_ptr& error) override;
    void navigateToSpeciality(const VTSpecialityModel& with) override;
    void navigateToLocation(const std::shared_ptr<VTLocationModel>& with) override;
    void navigateToProvider(const std::shared_ptr<VTPractitionerModel>& with) override;

    // The filter screen's result goes to the view model.
    void didUpdateData(const std::vector<VTFindCareFilter>& data,
                       const std::optional<VTGMPlaceDetailModel>& selectedLocation) override;
    // The place search's result (none included) becomes the hub's preferred place.
    void didUpdateData(const std::shared_ptr<VTGMPlaceDetailModel>& data) override;

    std::int64_t numberOfSections(UIKit::UITableView& tableView) override;
    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeaderInSection(UIKit::UITableView& tableView,
                                                          std::int64_t section) override;
    std::shared_ptr<UIKit::UIView> viewForFooterInSection(UIKit::UITableView& tableView,
                                                          std::int64_t section) override;
    std::optional<UIKit::CGFloat> heightForHeaderInSection(UIKit::UITableView& tableView,
                                                           std::int64_t section) override;
    std::optional<UIKit::CGFloat> heightForFooterInSection(UIKit::UITableView& tableView,
                                                           std::int64_t section) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

    void categoryCollectionView(VTCategoryCollectionView& collectionView,
                                const Foundation::IndexPath& didSelectItemAt) override;
    // The see-all footer of a top-results section (its tag is the section).
    void didSelectFooterView(UIKit::UITableViewHeaderFooterView& footer) override;

    void textFieldDidBeginEditing(UIKit::UITextField& textField) override;
    bool textFieldShouldReturn(UIKit::UITextField& textField) override;
    void didEditTextField(UIKit::UIControl* sender);
    void didSelectTopRightButton(UIKit::UIControl* sender);
    // Opens the place search for the hub's preferred place; nothing on this screen calls it.
    void handleTap(UIKit::UIGestureRecognizer* sender);
    void updateFilterView();

private:
    std::shared_ptr<VTFindCareViewController> sharedSelf();
    void buildScreen();
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void registerCells();
    void setupAutomationIdentifiers();
    void setupForVoiceOver();
    void performReload();
    void takeNewCounts();
    void onMain(std::function<void(VTFindCareViewController&)> work);

    std::shared_ptr<UIKit::UITextField> searchTextField_;
    std::shared_ptr<Typorum::TypographyButton> topRightButton_;
    std::shared_ptr<Typorum::TypographyLabel> errorLabel_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityLoader_;
    std::shared_ptr<UIKit::UITableView> tableView_;
    std::shared_ptr<VTCategoryCollectionView> categoryCollectionView_;
    std::shared_ptr<VTFilterCollectionView> filterCollectionView_;
    const std::shared_ptr<VTFindCareViewModel> viewModel_;
    const std::shared_ptr<VTFindCareCoordinator> coordinator_;
    std::shared_ptr<UIKit::NSLayoutConstraint> topRightButtonWidthConstraint_;
    std::shared_ptr<UIKit::NSLayoutConstraint> categoryCollectionViewHeightConstraint_;
    std::shared_ptr<UIKit::NSLayoutConstraint> filterCollectionViewHeightConstraint_;
    // Reads as searchWithKeyboard until the first assignment.
    std::optional<VTFindCareState> findCareState_;
};

} // namespace VantraCore

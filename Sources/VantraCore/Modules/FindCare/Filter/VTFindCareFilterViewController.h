#pragma once
// The find-care filter screen, presented modally in a navigation controller of its own: a title
// bar with Cancel, the table of option sections (for the search-area and distance choices a
// header above them, except on the practitioner-only screen), a distance drop-down list that
// opens under the header's distance box, and Apply. Apply is inert until the choice changed;
// it hands the filters and area to the delegate once and closes; Cancel closes and tells no one.

#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "UIKit/UIViewController.h"
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListViewDelegate.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewBehaviour.h"
#include "VantraCore/Modules/FindCare/Filter/Views/VTFindCareFilterTableHeaderViewDelegate.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewControllerDelegate.h"

#include <memory>

namespace Typorum {
class TypographyButton;
class TypographyLabel;
} // namespace Typorum
namespace UIKit {
class NSLayoutConstraint;
class UIControl;
class UIStackView;
class UITableView;
class UITapGestureRecognizer;
} // namespace UIKit

namespace VantraCore {

class DropDownListView;
class PrimaryButton;
class VTFindCareFilterCoordinator;
class VTFindCareFilterTableHeaderView;
class VTFindCareFilterViewModel;
class VTFindCareViewControllerDelegate;

class VTFindCareFilterViewController : public UIKit::UIViewController,
                                       public VTLocationSearchViewControllerDelegate,
                                       public VTFindCareFilterViewBehaviour,
                                       public DropDownListViewDelegate,
                                       public VTFindCareFilterTableHeaderViewDelegate,
                                       public UIKit::UITableViewDataSource,
                                       public UIKit::UITableViewDelegate,
                                       public UIKit::UIGestureRecognizerDelegate {
public:
    VTFindCareFilterViewController(std::shared_ptr<VTFindCareFilterViewModel> viewModel,
                                   std::shared_ptr<VTFindCareFilterCoordinator> coordinator);

    std::shared_ptr<VTFindCareViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTFindCareViewControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void configureHeaderView();
    void setupApplyButtonView();
    // `isHidden` true closes the list, false opens it under the distance box; a request for the
    // state it has changes nothing.
    void presentDistanceDropdown(bool isHidden);

    void didSelectCancelButton(UIKit::UIControl* sender);
    void didSelectApplyButton();
    void didTapView(UIKit::UIGestureRecognizer* sender);

    // VTFindCareFilterViewBehaviour: a refresh of the header, Apply and the table, always on a
    // later main-queue turn.
    void serviceStarted() override {}
    void serviceEnded() override;
    void didTapDistance(bool isHidden) override;
    void didTapArea() override;
    void didSelectItem(DropDownListView& view,
                       const std::shared_ptr<DropDownListViewDataSource>& item) override;
    // A chosen place becomes the area; none is ignored.
    void didUpdateData(const std::shared_ptr<VTGMPlaceDetailModel>& data) override;

    std::int64_t numberOfSections(UIKit::UITableView& tableView) override;
    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeaderInSection(UIKit::UITableView& tableView,
                                                          std::int64_t section) override;
    std::optional<UIKit::CGFloat> heightForHeaderInSection(UIKit::UITableView& tableView,
                                                           std::int64_t section) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    // Only the background tap, only while the list is open, only outside it.
    bool shouldReceive(UIKit::UIGestureRecognizer& recognizer, UIKit::UITouch& touch) override;

    const std::shared_ptr<VTFindCareFilterViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<UIKit::UITableView>& tableView() const { return tableView_; }
    const std::shared_ptr<DropDownListView>& distanceDropdownView() const { return distanceDropdownView_; }
    const std::shared_ptr<VTFindCareFilterTableHeaderView>& tableHeaderView() const {
        return tableHeaderView_;
    }

private:
    std::shared_ptr<VTFindCareFilterViewController> sharedSelf();
    void buildScreen();
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void registerCells();
    void setupAutomationIdentifiers();
    void setupForVoiceover();
    void refresh();

    std::shared_ptr<UIKit::UITableView> tableView_;
    std::shared_ptr<UIKit::UIView> headerView_;
    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<Typorum::TypographyButton> cancelButton_;
    std::shared_ptr<PrimaryButton> applyButton_;
    std::shared_ptr<VTFindCareFilterTableHeaderView> tableHeaderView_;
    std::shared_ptr<DropDownListView> distanceDropdownView_;
    std::shared_ptr<UIKit::UITapGestureRecognizer> backgroundTapGesture_;
    const std::shared_ptr<VTFindCareFilterViewModel> viewModel_;
    const std::shared_ptr<VTFindCareFilterCoordinator> coordinator_;
    std::shared_ptr<UIKit::NSLayoutConstraint> distanceDropdownHeightConstraint_;
    std::shared_ptr<UIKit::NSLayoutConstraint> distanceDropdownTopConstraint_;
    const UIKit::CGFloat distanceDropdownRowHeight_ = 56;
    std::weak_ptr<VTFindCareViewControllerDelegate> delegate_;
};

} // namespace VantraCore

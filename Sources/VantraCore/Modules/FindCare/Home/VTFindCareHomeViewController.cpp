/*
 * Joins the top-search grid, the view model and the coordinator into one screen. The grid pulls
 * its tiles straight from the view model and reports taps back here, where they become coordinator
 * calls. The location name takes another path: this screen reads it from the view model and pushes
 * it into the grid on load, on each appearance and after a place is chosen. The header's search
 * field is remembered as well, because the transition animators ask this screen for it.
 */
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeViewController.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/IndexPath.h"
#include "Foundation/NotificationCenter.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/FindCare/Home/Cells/VTTopSearchCollectionViewCell.h"
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeCoordinator.h"
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeViewModel.h"
#include "VantraCore/Modules/FindCare/Home/VTTopSearchCollectionView.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareConstants.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinatorInput.h"
#include "VantraCore/Utilities/Extensions/UICollectionViewExtensions.h"
#include "VantraCore/Utilities/Extensions/UIViewControllerExtensions.h"

namespace VantraCore {

using namespace UIKit;

VTFindCareHomeViewController::VTFindCareHomeViewController(
    std::shared_ptr<VTFindCareHomeViewModel> viewModel,
    std::shared_ptr<VTFindCareHomeCoordinator> coordinator)
    : viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)) {}

// Pairs with the addObserver call in viewDidLoad, so the notification center keeps no entry for a
// screen that has gone.
VTFindCareHomeViewController::~VTFindCareHomeViewController() {
    Foundation::NotificationCenter::defaultCenter().removeObserver(
        this, UIContentSizeCategoryDidChangeNotification);
}

// Creates the grid on first use and returns the same one afterwards. Creation calls
// sharedFromThis(), so it must not be reached from the constructor, when no shared_ptr owns the
// screen yet.
const std::shared_ptr<VTTopSearchCollectionView>& VTFindCareHomeViewController::topSearchCollectionView() {
    if (!topSearchCollectionView_) {
        topSearchCollectionView_ =
            UIKit::make<VTTopSearchCollectionView>(CGRect{}, std::make_shared<UICollectionViewFlowLayout>());
        topSearchCollectionView_->setViewDelegate(
            std::static_pointer_cast<VTFindCareHomeViewController>(sharedFromThis()));
        topSearchCollectionView_->setViewDataSource(viewModel_);
    }
    return topSearchCollectionView_;
}

const std::shared_ptr<UIActivityIndicatorView>& VTFindCareHomeViewController::activityLoader() {
    if (!activityLoader_)
        activityLoader_ = IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large,
                                                               VantraColor::accent());
    return activityLoader_;
}

// The two accessors called first create the grid and the loader; the lines after them use the
// fields directly and rely on that. The views must also be in the hierarchy before they are
// constrained to it.
void VTFindCareHomeViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    auto root = view();
    root->addSubview(topSearchCollectionView());
    root->addSubview(activityLoader());
    PlinthUI::constrainEdges(topSearchCollectionView_);
    PlinthUI::constrain(activityLoader_, PlinthUI::XAxisAnchor::centerXAnchor, root->centerXAnchor());
    PlinthUI::constrain(activityLoader_, PlinthUI::YAxisAnchor::centerYAnchor, root->centerYAnchor());
    root->setBackgroundColor(VantraColor::white());
    listenForKeyboardDismiss(*this);
    VantraCore::registerCell<VTTopSearchCollectionViewCell>(*topSearchCollectionView_);

    activityLoader_->startAnimating();
    // The fetch may finish after the screen is popped. A weak reference lets the screen go
    // meanwhile, and the callback then returns without touching any view.
    std::weak_ptr<VTFindCareHomeViewController> weak =
        std::static_pointer_cast<VTFindCareHomeViewController>(sharedFromThis());
    // The view model calls back on the main queue after a failed read too, so the loader stops in
    // both cases and the grid shows whatever list the view model holds.
    viewModel_->fetchTopSearchesList([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->topSearchCollectionView_->config(self->viewModel_->fetchUserLocationName());
        self->topSearchCollectionView_->reloadData();
        // Forces the reload to happen now. The grid learns its search field only when it supplies
        // a header, so reading the field before this layout could give an old one or none.
        self->topSearchCollectionView_->layoutIfNeeded();
        self->collectionHeaderSearchField_ = self->topSearchCollectionView_->searchField();
        self->activityLoader_->stopAnimating();
    });
    Foundation::NotificationCenter::defaultCenter().addObserver(
        std::static_pointer_cast<VTFindCareHomeViewController>(sharedFromThis()),
        &VTFindCareHomeViewController::sizeCategoryDidChange, UIContentSizeCategoryDidChangeNotification);
}

void VTFindCareHomeViewController::viewWillAppear(bool animated) {
    VTBaseViewController::viewWillAppear(animated);
    navigationItem()->setTitle(localized(VTFindCareConstants::findCare));
    // The navigation bar is shared by the screens on the stack and another one may have changed
    // it, so title size and visibility are set on each appearance instead of once on load.
    if (auto navigation = navigationController()) {
        navigation->navigationBar()->setPrefersLargeTitles(true);
        navigation->setNavigationBarHidden(false, true);
    }
    updateLocationHeaderView();
}

// Reloading section 0 makes the grid measure its header again and ask for it anew, which is where
// the location name is written into it. Uses the creating accessor first, so the field is set by
// the second line.
void VTFindCareHomeViewController::updateLocationHeaderView() {
    topSearchCollectionView()->config(viewModel_->fetchUserLocationName());
    topSearchCollectionView_->reloadSections({0});
}

// Name and code are looked up separately by the same index path, so both must come from an
// unchanged list; the list is replaced on the main queue, where this runs as well.
void VTFindCareHomeViewController::collectionView(const Foundation::IndexPath& didSelect) {
    coordinator_->navigateToSpecialityDetailPage(VTSpecialityDetailCoordinatorInput{
        viewModel_->dataAt(didSelect), viewModel_->getSpecialityCodeAt(didSelect)});
}

void VTFindCareHomeViewController::didSelectSearchTextField(UITextField&) {
    // The header on screen now holds the field the transition starts from.
    if (auto field = topSearchCollectionView()->searchField())
        collectionHeaderSearchField_ = field;
    // The field only serves as a button to the search screen, so editing ends before the push
    // begins.
    view()->endEditing(true);
    coordinator_->navigateToFindCareSearch();
}

void VTFindCareHomeViewController::didSelectLocation() {
    coordinator_->navigateToLocationSearch(
        std::static_pointer_cast<VTFindCareHomeViewController>(sharedFromThis()));
}

// A null place clears the stored preference, and the header then falls back to the prompt to
// select a location. The store must come before the update, which reads the name back from the
// same place.
void VTFindCareHomeViewController::didUpdateData(const std::shared_ptr<VTGMPlaceDetailModel>& data) {
    VantraCoreServices::shared().userPreferredLocation.store(data ? std::optional(*data) : std::nullopt);
    updateLocationHeaderView();
}

std::shared_ptr<UITextField> VTFindCareHomeViewController::searchField() const {
    return collectionHeaderSearchField_;
}

// The width between the grid's side insets: a 390-point grid with insets of 16 on each side gives
// 358. The push animator uses it as the starting width of the travelling field.
CGFloat VTFindCareHomeViewController::searchFieldWidth() const {
    if (!topSearchCollectionView_)
        return 0;
    const auto inset = topSearchCollectionView_->contentInset();
    return topSearchCollectionView_->frame().size.width - inset.left - inset.right;
}

void VTFindCareHomeViewController::backButtonAction(UIBarButtonItem& sender) {
    VTBaseViewController::backButtonAction(sender);
    coordinator_->popViewController(std::static_pointer_cast<UIViewController>(sharedFromThis()));
}

// Reloads so that the header is measured again with the new text size. The work is queued instead
// of done inside the notification, and the weak reference drops it if the screen goes first. The
// grid exists by then, since the observer is added after viewDidLoad creates it.
void VTFindCareHomeViewController::sizeCategoryDidChange(const Foundation::Notification&) {
    std::weak_ptr<VTFindCareHomeViewController> weak =
        std::static_pointer_cast<VTFindCareHomeViewController>(sharedFromThis());
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            self->topSearchCollectionView_->reloadData();
    });
}

} // namespace VantraCore

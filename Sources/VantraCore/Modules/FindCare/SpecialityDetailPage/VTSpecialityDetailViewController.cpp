/*
 * Shows one speciality's practitioners in a table below a collapsing title, a search field and a
 * row of filter chips. Loading builds the views and then starts the view model's fetch; the view
 * model answers through the service, reload and error callbacks, which onMain brings to the main
 * thread. The table reads its rows straight from the view model, so a changed list must be
 * followed by a reload. Scrolling moves the title's top constraint, and everything chained below
 * it follows. Row taps, the search field and filter requests leave through the coordinator, and
 * chosen filters return through didUpdateData.
 */
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewController.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/IndexPath.h"
#include "Foundation/Thread.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTProviderTableViewCell.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/FindCare/Common/VTTitleView.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionView.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareConstants.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareImageAssets.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinator.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewModel.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/View/VTSpecialityDetailHeaderVew.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Extensions/UITextFieldExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <algorithm>
#include <stdexcept>

namespace VantraCore {

namespace {

enum class AutomationControl { searchField, errorLabel };
enum class AccessibilityConstants { searchTextFieldAL, searchTextFieldAH };

} // namespace

// An explicit specialisation must stand in a namespace that encloses its template, so the unnamed
// namespace is closed before it. The enum itself stays private to this file.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::searchField, "searchField"},
        {AutomationControl::errorLabel, "errorLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

// setupVoiceOver looks these keys up for the search field's spoken label and hint.
template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::searchTextFieldAL, "SEARCH_TEXTFIELD_AL"},
        {AccessibilityConstants::searchTextFieldAH, "SEARCH_TEXTFIELD_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

namespace {

// The chip row's height while it shows (48).
constexpr CGFloat filterBarHeight = Spacing::Vertical::extraLarge + Spacing::Vertical::small;

} // namespace

VTSpecialityDetailViewController::VTSpecialityDetailViewController(
    std::shared_ptr<VTSpecialityDetailViewModel> viewModel,
    std::shared_ptr<VTSpecialityDetailCoordinator> coordinator, std::string title)
    : viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)), viewTitle_(std::move(title)) {}

// The cast is unchecked but holds, as the object is this class. It needs a shared_ptr owner, so it
// can't be used from the constructor; that is why delegates are set while the views are built.
std::shared_ptr<VTSpecialityDetailViewController> VTSpecialityDetailViewController::sharedSelf() {
    return std::static_pointer_cast<VTSpecialityDetailViewController>(sharedFromThis());
}

// Work given on the main thread has finished when this returns, and it can overtake work queued
// earlier from another thread. Callers must not count on order across threads.
void VTSpecialityDetailViewController::onMain(std::function<void(VTSpecialityDetailViewController&)> work) {
    // On the main thread the work runs at once, so a list the view model has just replaced is
    // reloaded before the table can read it again.
    if (Foundation::Thread::isMainThread()) {
        work(*this);
        return;
    }
    // The queued work holds the screen weakly, so a page closed in the meantime is neither kept
    // alive nor called.
    std::weak_ptr<VTSpecialityDetailViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak, work = std::move(work)] {
        if (auto self = weak.lock())
            work(*self);
    });
}

void VTSpecialityDetailViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    buildScreen();
    // The fetch comes after the views are built because its callbacks may arrive at once on the
    // main thread, and serviceStarted uses the loading indicator without a null check.
    viewModel_->fetchPractitionersWithSpeciality();
}

// The order matters: constraints between views need them in one hierarchy first, and the later
// steps use the table, field and label made in buildHeirarchy. Cells must be registered before the
// table asks for its first one.
void VTSpecialityDetailViewController::buildScreen() {
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
    registerCells();
}

void VTSpecialityDetailViewController::buildHeirarchy() {
    auto self = sharedSelf();
    titleView_ = make<VTTitleView>(CGRect{});
    titleView_->config(viewTitle_, "");

    searchTextField_ = make<UITextField>();
    searchTextField_->setBorderStyle(UITextField::BorderStyle::roundedRect);
    searchTextField_->setReturnKeyType(UIReturnKeyType::search);
    // The field is only a way into the search screen: as its delegate, this screen learns that
    // editing has begun and leaves before anything is typed.
    searchTextField_->setDelegate(self);
    searchTextField_->setPlaceholder(localized(VTFindCareConstants::placeHolderText));
    leftView(*searchTextField_, image(VTFindCareImageAssets::searchIcon));
    searchTextField_->setClearButtonMode(UITextField::ViewMode::whileEditing);
    searchTextField_->setAutocorrectionType(UITextAutocorrectionType::no);

    filterCollectionView_ =
        make<VTFilterCollectionView>(CGRect{}, std::make_shared<UICollectionViewFlowLayout>());
    // The chips are read directly from the view model, like the table's rows, so this row also
    // needs a reload when they change.
    filterCollectionView_->setViewDataSource(viewModel_);
    // Starts hidden to match the zero height set in buildConstraints; updateFilterView later
    // changes both together.
    filterCollectionView_->setHidden(true);

    tableView_ = IOComponent::createTableView(UITableView::Style::plain, VantraColor::white(),
                                              Spacing::Vertical::extraLarge, UITableView::automaticDimension);

    errorLabel_ = IOComponent::createLabel(
        VantraTypography::header4(), localized(VTFindCareConstants::noResultsFound), VantraColor::coolGrey());
    errorLabel_->setContentMode(UIViewContentMode::center);
    errorLabel_->setTextAlignment(NSTextAlignment::center);
    // Hidden until performReload finds an empty list, so the page doesn't report no results while
    // the first search is still running.
    errorLabel_->setHidden(true);

    activityLoader_ =
        IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large, VantraColor::primary());

    // Later subviews lie above earlier ones, so the label and the loading indicator are added
    // after the table to show over it.
    auto root = view();
    root->addSubview(titleView_);
    root->addSubview(searchTextField_);
    root->addSubview(filterCollectionView_);
    root->addSubview(tableView_);
    root->addSubview(errorLabel_);
    root->addSubview(activityLoader_);
}

void VTSpecialityDetailViewController::buildConstraints() {
    auto root = view();
    auto safeArea = root->safeAreaLayoutGuide();

    // Kept because collapseTitle changes its constant. The field hangs from the title, the chips
    // from the field and the table from the chips, so this one value moves them all. The table's
    // bottom is fixed: a constant of -40 lifts its top by 40 and makes it 40 taller.
    titleViewTopConstraint_ = PlinthUI::constrain(titleView_, YAxisAnchor::topAnchor, safeArea->topAnchor());
    PlinthUI::constrain(titleView_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor());
    PlinthUI::constrain(titleView_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor());

    PlinthUI::constrain(searchTextField_, YAxisAnchor::topAnchor,
                        titleView_->safeAreaLayoutGuide()->bottomAnchor(), NSLayoutRelation::equal,
                        Spacing::Vertical::large);
    PlinthUI::constrain(searchTextField_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::medium);
    // A trailing constant counts outwards from the anchor, so the inset on this side is negative.
    PlinthUI::constrain(searchTextField_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::medium);
    PlinthUI::constrain(searchTextField_, DimensionAnchor::heightAnchor,
                        Spacing::Vertical::extraLarge + Spacing::Vertical::small);

    PlinthUI::constrain(filterCollectionView_, YAxisAnchor::topAnchor, searchTextField_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::none);
    PlinthUI::constrain(filterCollectionView_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::none);
    PlinthUI::constrain(filterCollectionView_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::none);
    // Kept so that updateFilterView can open the row. The table's top is tied to the bottom of
    // this row, so at height 0 the list sits directly below the field's gap.
    filterCollectionViewHeightConstraint_ =
        PlinthUI::constrain(filterCollectionView_, DimensionAnchor::heightAnchor, 0);

    const CGFloat tableInset = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    PlinthUI::constrain(tableView_, YAxisAnchor::topAnchor, filterCollectionView_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::large);
    PlinthUI::constrain(tableView_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(),
                        NSLayoutRelation::equal, tableInset);
    PlinthUI::constrain(tableView_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(),
                        NSLayoutRelation::equal, -tableInset);
    PlinthUI::constrain(tableView_, YAxisAnchor::bottomAnchor, safeArea->bottomAnchor());

    PlinthUI::constrain(errorLabel_, YAxisAnchor::centerYAnchor, safeArea->centerYAnchor());
    PlinthUI::constrain(errorLabel_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::small);
    PlinthUI::constrain(errorLabel_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::small);

    PlinthUI::constrain(activityLoader_, XAxisAnchor::centerXAnchor, root->centerXAnchor());
    PlinthUI::constrain(activityLoader_, YAxisAnchor::centerYAnchor, root->centerYAnchor());
}

void VTSpecialityDetailViewController::additionalSetup() {
    view()->setBackgroundColor(VantraColor::white());
    auto self = sharedSelf();
    // A table's delegate is its scroll delegate too, so this line is also what makes
    // scrollViewDidScroll run.
    tableView_->setDelegate(self);
    tableView_->setDataSource(self);
    setupAutomationIdentifiers();
    setupVoiceOver();
}

void VTSpecialityDetailViewController::registerCells() {
    registerCell<VTProviderTableViewCell>(*tableView_);
    registerHeaderFooterView<VTSpecialityDetailHeaderVew>(*tableView_);
}

void VTSpecialityDetailViewController::setupAutomationIdentifiers() {
    errorLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::errorLabel));
    searchTextField_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::searchField));
}

void VTSpecialityDetailViewController::setupVoiceOver() {
    searchTextField_->setAccessibilityLabel(localized(AccessibilityConstants::searchTextFieldAL));
    searchTextField_->setAccessibilityHint(localized(AccessibilityConstants::searchTextFieldAH));
}

// Runs on each appearance and not just once at loading, because the search screen opened from here
// keeps the shared navigation bar hidden and the bar must come back on return.
void VTSpecialityDetailViewController::viewWillAppear(bool animated) {
    VTBaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, true);
        navigation->navigationBar()->setPrefersLargeTitles(false);
    }
}

void VTSpecialityDetailViewController::viewDidAppear(bool animated) {
    VTBaseViewController::viewDidAppear(animated);
    // Forces pending layout, since the frames read below would otherwise be stale.
    view()->layoutIfNeeded();
    // Measured with the title at rest: the shift the list has already made is added back, so a
    // screen that comes back scrolled keeps the whole distance and a collapsed title stays up.
    const CGFloat shift = titleViewTopConstraint_ ? titleViewTopConstraint_->constant() : 0;
    // With the field now at 120 and the title shifted by -30, the resting top is 120 - (-30) =
    // 150. If the bar ends at 100, the distance to collapse is 50.
    const CGFloat fieldTop = searchTextField_->frame().minY() - shift;
    auto navigation = navigationController();
    const CGFloat barBottom = navigation ? navigation->navigationBar()->frame().maxY() : 0;
    scrollOffsetY_ = fieldTop - barBottom;
    // Applied again at the current offset, because the title was last placed with the old
    // distance.
    collapseTitle(tableView_->contentOffset().y);
}

void VTSpecialityDetailViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    collapseTitle(scrollView.contentOffset().y);
}

// Turns a scroll offset into the title's opacity and position. With a distance of 50, offset 0
// gives alpha 1 and constant 0, offset 20 gives 0.6 and -20, and offset 50 gives 0 and -50. At 80
// it stays at 0 and -50, so the field stops below the bar while the list scrolls on. A pull down
// to -10 gives constant 10, and the clamp cuts alpha from 1.2 to 1.
void VTSpecialityDetailViewController::collapseTitle(CGFloat y) {
    if (!titleView_)
        return;
    // No distance to collapse (not measured yet, or none on this layout): the title stays
    // fully shown at rest and only follows a pull down.
    const CGFloat distance = std::max<CGFloat>(scrollOffsetY_, 0);
    // These are the fully collapsed values; they stand unless the offset is still within the
    // distance.
    CGFloat alpha = 0;
    CGFloat constant = -distance;
    if (y <= distance) {
        // The test on distance keeps a zero distance out of the division.
        alpha = distance > 0 ? std::clamp<CGFloat>((distance - y) / distance, 0, 1) : 1;
        constant = -y;
    }
    titleView_->title()->setAlpha(alpha);
    if (titleViewTopConstraint_)
        titleViewTopConstraint_->setConstant(constant);
}

// Gives 0 until buildHeirarchy has made the field, and 0 or an old width until layout has run.
CGFloat VTSpecialityDetailViewController::searchFieldWidth() const {
    return searchTextField_ ? searchTextField_->frame().size.width : 0;
}

void VTSpecialityDetailViewController::serviceStarted() {
    onMain([](VTSpecialityDetailViewController& self) { self.activityLoader_->startAnimating(); });
}

void VTSpecialityDetailViewController::serviceEnded() {
    onMain([](VTSpecialityDetailViewController& self) { self.activityLoader_->stopAnimating(); });
}

void VTSpecialityDetailViewController::reloadUI() {
    // The view model has just changed the list or the chips, in this main-queue turn; the page's
    // refresh comes a turn later. Until then a scroll tick would ask for rows by the old counts,
    // so the table and the chips drop those counts now.
    if (tableView_ && Foundation::Thread::isMainThread()) {
        tableView_->reloadData();
        if (!filterCollectionView_->isHidden())
            filterCollectionView_->reloadData();
    }
    // On the main thread performReload has finished by the time reloadUI returns; from another
    // thread it is queued and runs only if the screen still exists.
    onMain([](VTSpecialityDetailViewController& self) { self.performReload(); });
}

// Brings the label, chips and table in line with the view model's current state. The label and the
// table are opposites: an empty list shows the first and hides the second.
void VTSpecialityDetailViewController::performReload() {
    const bool empty = viewModel_->isEmpty();
    errorLabel_->setHidden(!empty);
    // Goes before the chip reload, which depends on whether the row is hidden now and not on how
    // it was before this refresh.
    updateFilterView();
    // A hidden row is 0 high, too low for any chip; it is reloaded when it shows.
    if (!filterCollectionView_->isHidden())
        filterCollectionView_->reloadData();
    // Reloaded even when the list is empty, so the table drops its old rows and header before it
    // is hidden.
    tableView_->reloadData();
    tableView_->setHidden(empty);
}

// Hiding a view doesn't free its space in the layout, so the height has to change along with the
// flag. Without that, hidden chips would leave a 48-point gap above the list.
void VTSpecialityDetailViewController::updateFilterView() {
    const bool hidden = viewModel_->shouldHideFilters();
    filterCollectionView_->setHidden(hidden);
    if (filterCollectionViewHeightConstraint_)
        filterCollectionViewHeightConstraint_->setConstant(hidden ? 0 : filterBarHeight);
}

// The error must not be null, as rethrowing a null exception_ptr is undefined. The lambda holds
// its own copy of the pointer, which keeps the exception alive until queued work runs.
void VTSpecialityDetailViewController::showError(const std::exception_ptr& error) {
    onMain([error](VTSpecialityDetailViewController& self) {
        // One alert at a time: a failure while one shows adds nothing to read.
        if (self.presentedViewController())
            return;
        // Rethrowing is the way to reach the object inside an exception_ptr. Anything not derived
        // from std::exception has no message to show, so a general one takes its place.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            VTAlertController::showAlert(self.sharedSelf(), failure);
        } catch (...) {
            VTAlertController::showAlert(self.sharedSelf(), std::runtime_error("practitioner search failed"));
        }
    });
}

void VTSpecialityDetailViewController::didSelectFilter() {
    // This screen goes along as the delegate, which is how the result gets back to didUpdateData,
    // together with the filters that apply now.
    coordinator_->presentFilterViewController(sharedSelf(), viewModel_->filters());
}

// Only the filters are passed on; a place chosen on the filter screen has no effect on this page.
void VTSpecialityDetailViewController::didUpdateData(const std::vector<VTFindCareFilter>& data,
                                                     const std::optional<VTGMPlaceDetailModel>& /*place*/) {
    viewModel_->didUpdateFilterData(data);
}

// The section is ignored: the whole list is one run of rows, counted by the view model.
std::int64_t VTSpecialityDetailViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                                     std::int64_t /*section*/) {
    return viewModel_->numberOfRowsInSection();
}

std::shared_ptr<UITableViewCell>
VTSpecialityDetailViewController::cellForRowAt(UITableView& tableView,
                                               const Foundation::IndexPath& indexPath) {
    // A null result means the view model has no practitioner for this row. The table still has to
    // be given a cell, so it gets an empty one.
    const auto* practitioner = viewModel_->dataFor(indexPath);
    if (!practitioner)
        return emptyCell();
    auto cell = dequeueReusableCell<VTProviderTableViewCell>(tableView, indexPath);
    cell->configData(*practitioner);
    // The position makes the identifiers differ from row to row: section 0, row 3 gives "0-3". It
    // is set on each dequeue because a reused cell still carries those of its former row.
    cell->setupAutomationIdentifiers(std::to_string(indexPath.section()) + "-" +
                                     std::to_string(indexPath.row()));
    return cell;
}

std::shared_ptr<UIView> VTSpecialityDetailViewController::viewForHeaderInSection(UITableView& tableView,
                                                                                 std::int64_t /*section*/) {
    // An empty list has no header; heightForHeaderInSection makes the same test, so the view and
    // its height must change together.
    if (viewModel_->isEmpty())
        return nullptr;
    auto header = dequeueReusableHeaderFooterView<VTSpecialityDetailHeaderVew>(tableView);
    // Set on every request, since the table may hand back a new header or a reused one.
    header->setDelegate(sharedSelf());
    return header;
}

std::optional<CGFloat> VTSpecialityDetailViewController::heightForHeaderInSection(UITableView& /*tableView*/,
                                                                                  std::int64_t /*section*/) {
    return viewModel_->isEmpty() ? Spacing::Vertical::none : UITableView::automaticDimension;
}

void VTSpecialityDetailViewController::didSelectRowAt(UITableView& /*tableView*/,
                                                      const Foundation::IndexPath& indexPath) {
    // Checked against the current count, because the list may have changed since the row was
    // drawn. With 5 practitioners, rows 0 to 4 pass and row 5 is ignored.
    if (indexPath.row() < 0 || indexPath.row() >= viewModel_->numberOfRowsInSection())
        return;
    coordinator_->navigateToPractitionerDetails(
        VTPractitionerDetailInput{viewModel_->fetchPractitionerAt(indexPath), std::nullopt});
}

void VTSpecialityDetailViewController::textFieldDidBeginEditing(UITextField& /*textField*/) {
    // Editing ends before the search opens, so the keyboard goes away and the field gives up
    // focus. If it kept focus, a tap after coming back would not begin editing again, and the
    // search would not open.
    view()->endEditing(true);
    coordinator_->navigateToFindCareSearch();
}

void VTSpecialityDetailViewController::backButtonAction(UIBarButtonItem& sender) {
    VTBaseViewController::backButtonAction(sender);
    // A visit to the search leaves its transition as the navigation controller's delegate. It is
    // cleared before the pop, so that going back uses the standard animation.
    if (auto navigation = coordinator_->navigationController())
        navigation->setDelegate(nullptr);
    coordinator_->popViewController(sharedSelf());
}

} // namespace VantraCore

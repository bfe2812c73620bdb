/*
 * Builds the find-care search screen in code and connects its controls to the view model, which
 * decides what is shown, and to the coordinator, which opens other screens. Each edit of the text
 * goes to the view model; the screen is told of the outcome through serviceStarted, serviceEnded,
 * reload and showError, which queue their view work on the main queue. The table then reads its
 * sections, rows and titles back from the view model. A two-valued state, with keyboard or after
 * its dismissal, sets the top-right button's role and brings in the category bar. The views exist
 * from viewDidLoad on, and setFindCareState must not run earlier.
 */
#include "VantraCore/Modules/FindCare/Search/ViewController/VTFindCareViewController.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/String.h"
#include "Foundation/Thread.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewHeaderFooterView.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTPrimaryTableViewCell.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTProviderTableViewCell.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTSecondaryTableViewCell.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleFooterView.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleHeaderView.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionView.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionView.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareConstants.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareConstraintConstants.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareCoordinator.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareImageAssets.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareViewModel.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinatorInput.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Extensions/UITextFieldExtensions.h"
#include "VantraCore/Utilities/Extensions/UIViewControllerExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace VantraCore {

namespace {

// Keys for the spoken labels and hints, passed to localized(). They stand apart from
// AutomationControl, whose values name controls for test automation and are not spoken.
enum class AccessibilityConstants {
    searchTextFieldAL,
    searchTextFieldAH,
    cancelButtonAH,
    searchResultsAL,
    filterAH,
    viewResultsAH
};
enum class AutomationControl { searchTextField, topRightButton };

} // namespace

// The unnamed namespace is closed before this and reopened later because a template can be
// specialised only in a namespace that encloses it. The strings are lookup keys rather than spoken
// text, so a changed spelling here needs the same change in the string resources.
template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::searchTextFieldAL, "SEARCH_TEXTFIELD_AL"},
        {AccessibilityConstants::searchTextFieldAH, "SEARCH_TEXTFIELD_AH"},
        {AccessibilityConstants::cancelButtonAH, "SERACH_CANCEL_AH"},
        {AccessibilityConstants::searchResultsAL, "SERACH_RESULTS_AL"},
        {AccessibilityConstants::filterAH, "FILTER_AH"},
        {AccessibilityConstants::viewResultsAH, "VIEW_RESULTS_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

// The table must stand above the methods that use it, since a specialisation has to be declared
// before the first use that would instantiate the general template. A new control needs an entry
// both in the enum and here.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::searchTextField, "searchTextField"},
        {AutomationControl::topRightButton, "topRightButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

namespace {

// Bar heights: the filter chips 48, the categories 42.
constexpr CGFloat filterBarHeight = Spacing::Vertical::extraLarge + Spacing::Vertical::small;
// Applied by setFindCareState when the bar first shows; until then its height constraint holds 0.
constexpr CGFloat categoryBarHeight = Spacing::Vertical::extraLarge + Spacing::Vertical::extraExtraSmall;

// Makes the identifiers of speciality and provider cells distinct across sections: section 1, row
// 3 gives "1-3", which a row number alone could not tell from row 3 of section 0.
std::string suffix(const Foundation::IndexPath& indexPath) {
    return std::to_string(indexPath.section()) + "-" + std::to_string(indexPath.row());
}

} // namespace

// Stores the two objects and touches no view. Nothing here calls the view model's setView, so
// whoever creates the screen has to, or the view model has no screen to report to. The screen owns
// the view model while the view model holds its view weakly, so the two do not keep each other
// alive.
VTFindCareViewController::VTFindCareViewController(std::shared_ptr<VTFindCareViewModel> viewModel,
                                                   std::shared_ptr<VTFindCareCoordinator> coordinator)
    : viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)) {}

// Works only while a shared_ptr owns the object, so it cannot be used in the constructor. The
// unchecked cast holds because the object is known to be this class.
std::shared_ptr<VTFindCareViewController> VTFindCareViewController::sharedSelf() {
    return std::static_pointer_cast<VTFindCareViewController>(sharedFromThis());
}

// Queues the work even when called on the main thread, so it runs in a later turn and the caller
// must not expect its effect on return. The main queue is serial, so calls made one after another
// on a thread run in that order, for example a spinner start before its stop. The weak pointer
// lets the screen go away with work still queued; that work is then dropped.
void VTFindCareViewController::onMain(std::function<void(VTFindCareViewController&)> work) {
    std::weak_ptr<VTFindCareViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak, work = std::move(work)] {
        if (auto self = weak.lock())
            work(*self);
    });
}

void VTFindCareViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    buildScreen();
}

// Creates the views first, then adds them to the tree, then constrains them. That order matters:
// constraints between two views need a common ancestor when they become active. Cells are
// registered last, which is early enough because the table asks for cells during layout, after
// this method has returned.
void VTFindCareViewController::buildScreen() {
    auto self = sharedSelf();
    searchTextField_ = make<UITextField>();
    searchTextField_->setBorderStyle(UITextField::BorderStyle::roundedRect);
    searchTextField_->setDelegate(self);
    searchTextField_->setReturnKeyType(UIReturnKeyType::search);
    searchTextField_->setPlaceholder(localized(VTFindCareConstants::placeHolderText));
    leftView(*searchTextField_, image(VTFindCareImageAssets::searchIcon));
    // Fires for typing, deleting and the clear button, but not when code sets the text, so a
    // change made in code would start no search by itself.
    searchTextField_->addTarget(self, &VTFindCareViewController::didEditTextField,
                                UIControl::Event::editingChanged);
    searchTextField_->setClearButtonMode(UITextField::ViewMode::whileEditing);
    searchTextField_->setAutocorrectionType(UITextAutocorrectionType::no);

    topRightButton_ =
        IOComponent::createTitleButton(VantraTypography::tag().bold().fixed(),
                                       localized(VTFindCareConstants::cancel), VantraColor::primary());
    topRightButton_->addTarget(self, &VTFindCareViewController::didSelectTopRightButton,
                               UIControl::Event::touchUpInside);

    errorLabel_ = IOComponent::createLabel(
        VantraTypography::header4(), localized(VTFindCareConstants::noResultsFound), VantraColor::coolGrey());
    errorLabel_->setContentMode(UIViewContentMode::center);
    errorLabel_->setHidden(true);
    errorLabel_->setTextAlignment(NSTextAlignment::center);

    activityLoader_ =
        IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large, VantraColor::primary());

    tableView_ = IOComponent::createTableView(UITableView::Style::grouped, UIColor::clear(), 44,
                                              UITableView::automaticDimension);
    tableView_->setDelegate(self);
    tableView_->setDataSource(self);
    // Stays hidden until setFindCareState first enters the keyboard state, which is the one place
    // that shows it.
    tableView_->setHidden(true);
    tableView_->setLayoutMargins({});

    categoryCollectionView_ =
        make<VTCategoryCollectionView>(CGRect{}, std::make_shared<UICollectionViewFlowLayout>());
    // Taps come to this controller, while the titles and the selection come from the view model. A
    // category change therefore passes through categoryCollectionView below, which also scrolls
    // the bar.
    categoryCollectionView_->setViewDelegate(self);
    categoryCollectionView_->setViewDataSource(viewModel_);
    categoryCollectionView_->setHidden(true);

    filterCollectionView_ =
        make<VTFilterCollectionView>(CGRect{}, std::make_shared<UICollectionViewFlowLayout>());
    // No view delegate is set here: removing a chip is part of the data source itself
    // (removeDataAt), so the view model handles it without this controller.
    filterCollectionView_->setViewDataSource(viewModel_);
    filterCollectionView_->setHidden(true);

    buildHeirarchy();
    buildConstraints();
    additionalSetup();
    registerCells();
}

// Later subviews are drawn over earlier ones, so the no-results label lies above the table and the
// spinner above both.
void VTFindCareViewController::buildHeirarchy() {
    view()->addSubview(topRightButton_);
    view()->addSubview(searchTextField_);
    view()->addSubview(filterCollectionView_);
    view()->addSubview(categoryCollectionView_);
    view()->addSubview(tableView_);
    view()->addSubview(errorLabel_);
    view()->addSubview(activityLoader_);
}

// Chains the views from top to bottom: search field, chips, categories, then table and label. Each
// bar hangs from the one above, so changing a bar's height constant moves all that follows. Hidden
// views still take part in layout, which is why both bars start with a height of 0 as well as
// hidden.
void VTFindCareViewController::buildConstraints() {
    auto safeArea = view()->safeAreaLayoutGuide();
    PlinthUI::constrain(topRightButton_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::medium);
    PlinthUI::constrain(topRightButton_, YAxisAnchor::topAnchor, safeArea->topAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::small);
    // The fixed width keeps the search field, whose trailing edge is tied to this button, from
    // changing width when the title switches between cancel and filter.
    topRightButtonWidthConstraint_ = PlinthUI::constrain(topRightButton_, DimensionAnchor::widthAnchor,
                                                         Spacing::Vertical::extraExtraLarge);

    PlinthUI::constrain(searchTextField_, YAxisAnchor::centerYAnchor, topRightButton_->centerYAnchor());
    PlinthUI::constrain(searchTextField_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::medium);
    PlinthUI::constrain(searchTextField_, XAxisAnchor::trailingAnchor, topRightButton_->leadingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::small);
    // The same sum as filterBarHeight, so the field is 48 high.
    PlinthUI::constrain(searchTextField_, DimensionAnchor::heightAnchor,
                        Spacing::Vertical::extraLarge + Spacing::Vertical::small);

    PlinthUI::constrain(filterCollectionView_, YAxisAnchor::topAnchor, searchTextField_->bottomAnchor());
    PlinthUI::constrain(filterCollectionView_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor());
    PlinthUI::constrain(filterCollectionView_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor());
    filterCollectionViewHeightConstraint_ =
        PlinthUI::constrain(filterCollectionView_, DimensionAnchor::heightAnchor, 0);

    // The gap belongs to this constraint and not to the chips' height, so it remains below the
    // search field when the chip bar is 0 high.
    PlinthUI::constrain(categoryCollectionView_, YAxisAnchor::topAnchor,
                        filterCollectionView_->bottomAnchor(), NSLayoutRelation::equal,
                        Spacing::Vertical::medium);
    PlinthUI::constrain(categoryCollectionView_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor());
    PlinthUI::constrain(categoryCollectionView_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor());
    categoryCollectionViewHeightConstraint_ =
        PlinthUI::constrain(categoryCollectionView_, DimensionAnchor::heightAnchor, 0);

    PlinthUI::constrain(tableView_, YAxisAnchor::topAnchor, categoryCollectionView_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::extraExtraSmall);
    PlinthUI::constrain(tableView_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::medium);
    PlinthUI::constrain(tableView_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::medium);
    PlinthUI::constrain(tableView_, YAxisAnchor::bottomAnchor, safeArea->bottomAnchor());

    // Hangs from the category bar and not from the table, so it moves down with the bars in the
    // same way the table does.
    PlinthUI::constrain(errorLabel_, YAxisAnchor::topAnchor, categoryCollectionView_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::extraExtraLarge);
    PlinthUI::constrain(errorLabel_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::small);
    PlinthUI::constrain(errorLabel_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::small);

    PlinthUI::constrain(activityLoader_, XAxisAnchor::centerXAnchor, view()->centerXAnchor());
    PlinthUI::constrain(activityLoader_, YAxisAnchor::centerYAnchor, view()->centerYAnchor());
}

void VTFindCareViewController::additionalSetup() {
    view()->setBackgroundColor(VantraColor::white());
    listenForKeyboardDismiss(*this);
    setupAutomationIdentifiers();
    setupForVoiceOver();
}

// The top-right button changes its title with the state, so automation needs an identifier that
// stays the same in both.
void VTFindCareViewController::setupAutomationIdentifiers() {
    searchTextField_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::searchTextField));
    topRightButton_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::topRightButton));
}

// The top-right button is left out because its hint depends on the state; setFindCareState sets it
// together with the title.
void VTFindCareViewController::setupForVoiceOver() {
    searchTextField_->setAccessibilityLabel(localized(AccessibilityConstants::searchTextFieldAL));
    searchTextField_->setAccessibilityHint(localized(AccessibilityConstants::searchTextFieldAH));
}

// Dequeuing a cell type that is not registered fails at run time, so a new cell, header or footer
// class used by the table methods below has to be added here.
void VTFindCareViewController::registerCells() {
    registerCell<VTProviderTableViewCell>(*tableView_);
    registerCell<VTPrimaryTableViewCell>(*tableView_);
    registerCell<VTSecondaryTableViewCell>(*tableView_);
    registerHeaderFooterView<VTTitleHeaderView>(*tableView_);
    registerHeaderFooterView<VTTitleFooterView>(*tableView_);
}

// Done on each appearance because the bar belongs to the navigation controller and is shared with
// the other screens on its stack, which may have shown it. It is not restored on leaving, so a
// screen that wants the bar must show it itself.
void VTFindCareViewController::viewWillAppear(bool animated) {
    VTBaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

// Brings the keyboard back when the user returns from another screen in the keyboard state. After
// a dismissal the state differs, so the results stay in full view. Focusing the field leads UIKit
// to call textFieldDidBeginEditing, which runs setFindCareState again.
void VTFindCareViewController::viewDidAppear(bool animated) {
    VTBaseViewController::viewDidAppear(animated);
    if (findCareState() == VTFindCareState::searchWithKeyboard)
        UIView::performWithoutAnimation([this] { searchTextField_->becomeFirstResponder(); });
}

// Sets the state and all that depends on it, so the button's title and its action cannot drift
// apart. Entering the keyboard state leaves the category bar as it is; once shown, the bar stays.
// Setting the same state again repeats the work and does no harm beyond that.
void VTFindCareViewController::setFindCareState(VTFindCareState state) {
    findCareState_ = state;
    if (state == VTFindCareState::searchWithKeyboard) {
        // Only an empty field goes back to the top results. Tapping into a field that still holds
        // text keeps its rows and the chosen category.
        if (searchTextField_->text().empty()) {
            viewModel_->resetData();
            reload();
        }
        tableView_->setHidden(false);
        const std::string cancel = localized(VTFindCareConstants::cancel);
        topRightButton_->setTitle(cancel, UIControl::State::normal);
        // The hint names the button's title.
        topRightButton_->setAccessibilityHint(
            Foundation::String::format(localized(AccessibilityConstants::cancelButtonAH), {cancel}));
    } else {
        categoryCollectionView_->setHidden(false);
        if (categoryCollectionViewHeightConstraint_)
            categoryCollectionViewHeightConstraint_->setConstant(categoryBarHeight);
        // Needed here because performReload skips the bar while it is hidden. It comes after the
        // bar is unhidden and given its height, so the cells are laid out in a bar that has room
        // for them.
        categoryCollectionView_->reloadData();
        topRightButton_->setTitle(localized(VTFindCareConstants::filter), UIControl::State::normal);
        topRightButton_->setAccessibilityHint(localized(AccessibilityConstants::filterAH));
    }
    // Changing a constraint's constant only marks the layout as outdated. Forcing the layout
    // inside the animation block is what makes the bar slide open; without it the views would jump
    // at the next layout pass.
    std::weak_ptr<UIView> root = view();
    UIView::animate(0.35, [root] {
        if (auto view = root.lock())
            view->layoutIfNeeded();
    });
}

// Starts are not counted: after three starts, a single serviceEnded stops the spinner.
void VTFindCareViewController::serviceStarted() {
    onMain([](VTFindCareViewController& self) { self.activityLoader_->startAnimating(); });
}

// Runs in two steps. The table drops its old counts at once if this is the main thread, then a
// queued turn stops the spinner and calls reload, which queues the full refresh for a turn after
// that.
void VTFindCareViewController::serviceEnded() {
    takeNewCounts();
    onMain([](VTFindCareViewController& self) {
        self.activityLoader_->stopAnimating();
        self.reload();
    });
}

// Callable from any thread as far as the views go: off the main thread takeNewCounts does nothing
// and the queued performReload does the whole job.
void VTFindCareViewController::reload() {
    takeNewCounts();
    onMain([](VTFindCareViewController& self) { self.performReload(); });
}

// Does nothing before viewDidLoad, when there is no table yet. Checking the table alone is enough,
// because buildScreen makes the chip bar in the same call. Off the main thread views must not be
// touched, so the work is left to the queued refresh.
void VTFindCareViewController::takeNewCounts() {
    // The view model has just changed what the table shows, in this main-queue turn; the refresh
    // comes a turn or two later. Until then a scroll tick would ask for rows by the old counts,
    // so the table and the chips drop those counts now.
    if (!tableView_ || !Foundation::Thread::isMainThread())
        return;
    // Makes the table forget its cached section and row counts. If it held 5 rows and the list now
    // has 2, it would otherwise still ask for row 4.
    tableView_->reloadData();
    if (!filterCollectionView_->isHidden())
        filterCollectionView_->reloadData();
}

// The full refresh; it must run on the main thread. updateFilterView has to come first, since it
// decides whether the chip bar is hidden and the check below relies on that: a bar that has just
// gained its first chip is shown and then loaded in this same pass.
void VTFindCareViewController::performReload() {
    updateFilterView();
    tableView_->reloadData();
    // A hidden bar is 0 high, too low for any chip; it is reloaded when it shows.
    if (!categoryCollectionView_->isHidden())
        categoryCollectionView_->reloadData();
    if (!filterCollectionView_->isHidden())
        filterCollectionView_->reloadData();
    // An empty list counts as "no results" only when something was typed. Text with no matches
    // shows the label; an empty field with the same empty lists does not.
    errorLabel_->setHidden(searchTextField_->text().empty() || !viewModel_->hasNoData());
}

// Sets visibility and height together: with no chips the bar is hidden and 0 high so the views
// below close up, and with one or more it is shown at 48. The default distance filter makes no
// chip, so on its own it leaves the bar closed.
void VTFindCareViewController::updateFilterView() {
    const bool hidden = viewModel_->shouldHideFilters();
    filterCollectionView_->setHidden(hidden);
    if (filterCollectionViewHeightConstraint_)
        filterCollectionViewHeightConstraint_->setConstant(hidden ? 0 : filterBarHeight);
}

// Captures the exception pointer by value, which keeps the exception alive until the queued work
// runs. The pointer must not be null, because rethrowing a null one is undefined. The spinner is
// not touched here; serviceEnded stops it.
void VTFindCareViewController::showError(const std::exception_ptr& error) {
    onMain([error](VTFindCareViewController& self) {
        // Rethrowing is the way to get at the exception an exception_ptr holds. The second handler
        // covers types not derived from std::exception, which would otherwise escape from the
        // queued work, and gives the alert a general error in their place.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            VTAlertController::showAlert(self.sharedSelf(), failure);
        } catch (...) {
            VTAlertController::showAlert(self.sharedSelf(), std::runtime_error("search failed"));
        }
    });
}

// Passes on just the display text and the code, so the detail page does not depend on the view
// model's list, which the next search replaces.
void VTFindCareViewController::navigateToSpeciality(const VTSpecialityModel& with) {
    coordinator_->navigateToSpecialityDetail(VTSpecialityDetailCoordinatorInput{with.display, with.code});
}

void VTFindCareViewController::navigateToLocation(const std::shared_ptr<VTLocationModel>& with) {
    coordinator_->navigateToLocationDetails(with);
}

void VTFindCareViewController::navigateToProvider(const std::shared_ptr<VTPractitionerModel>& with) {
    coordinator_->navigateToPractitionerDetails(VTPractitionerDetailInput{with, std::nullopt});
}

// Result of the filter screen. The view model applies the filters and repeats the search, so no
// reload is asked for here.
void VTFindCareViewController::didUpdateData(const std::vector<VTFindCareFilter>& data,
                                             const std::optional<VTGMPlaceDetailModel>& selectedLocation) {
    viewModel_->didUpdateFilterData(data, selectedLocation);
}

// The overload for a single chosen place. It changes the app-wide preferred place, storing a copy,
// and null clears it. It starts no search itself; the view model reads the place when it next
// builds a search payload.
void VTFindCareViewController::didUpdateData(const std::shared_ptr<VTGMPlaceDetailModel>& data) {
    VantraCoreServices::shared().userPreferredLocation.store(data ? std::optional(*data) : std::nullopt);
}

// The counts here and the rows below come from the view model's current lists, but the table
// caches the counts. Any change to those lists must therefore be followed by reload or
// serviceEnded before the table asks for another row.
std::int64_t VTFindCareViewController::numberOfSections(UITableView& /*tableView*/) {
    return viewModel_->numberOfSections();
}

std::int64_t VTFindCareViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                             std::int64_t section) {
    return viewModel_->numberOfRowsInSections(section);
}

// Picks the cell class by the row's section kind. The data pointers refer to the view model's own
// rows, so they are used within this call and not kept. Each is checked before a cell is dequeued,
// so a row that has gone yields an empty cell and no reusable cell is taken for nothing. A table
// view must not be given null here.
std::shared_ptr<UITableViewCell>
VTFindCareViewController::cellForRowAt(UITableView& tableView, const Foundation::IndexPath& indexPath) {
    const auto section = viewModel_->searchSectionFor(indexPath);
    if (!section)
        return make<UITableViewCell>();
    // There is no default branch: location leaves the switch and is handled below it, and so would
    // a kind added to the enum without a case of its own.
    switch (*section) {
    case VTFindCareSearchSection::speciality: {
        const auto* speciality = viewModel_->dataForSpeciality(indexPath);
        if (!speciality)
            return emptyCell();
        auto cell = dequeueReusableCell<VTPrimaryTableViewCell>(tableView, indexPath);
        cell->configData(*speciality);
        cell->setupAutomationIdentifiers(suffix(indexPath));
        cell->setupForVoiceOver(localized(AccessibilityConstants::viewResultsAH));
        return cell;
    }
    case VTFindCareSearchSection::providers: {
        const auto* practitioner = viewModel_->dataForPractitioner(indexPath);
        if (!practitioner)
            return emptyCell();
        auto cell = dequeueReusableCell<VTProviderTableViewCell>(tableView, indexPath);
        cell->configData(*practitioner);
        cell->setupAutomationIdentifiers(suffix(indexPath));
        return cell;
    }
    case VTFindCareSearchSection::location:
        break;
    }
    const auto* location = viewModel_->dataForLocation(indexPath);
    if (!location)
        return emptyCell();
    auto cell = dequeueReusableCell<VTSecondaryTableViewCell>(tableView, indexPath);
    cell->configData(*location);
    // Uses the row alone, unlike the other two kinds: row 3 is "3" here whatever its section.
    cell->setupAutomationIdentifiers(std::to_string(indexPath.row()));
    return cell;
}

// Null means no header. heightForHeaderInSection asks the same titleForSection, so the view and
// its height agree; a change to one condition needs the same change in the other.
std::shared_ptr<UIView> VTFindCareViewController::viewForHeaderInSection(UITableView& tableView,
                                                                         std::int64_t section) {
    const auto title = viewModel_->titleForSection(section);
    if (!title)
        return nullptr;
    auto header = dequeueReusableHeaderFooterView<VTTitleHeaderView>(tableView);
    header->config(*title, localized(AccessibilityConstants::searchResultsAL));
    return header;
}

// Footers are reused, so config must run each time to replace the section and title left from an
// earlier use. The section number given here is what didSelectFooterView later relies on.
std::shared_ptr<UIView> VTFindCareViewController::viewForFooterInSection(UITableView& tableView,
                                                                         std::int64_t section) {
    const auto title = viewModel_->footerForSection(section);
    if (!title)
        return nullptr;
    auto footer = dequeueReusableHeaderFooterView<VTTitleFooterView>(tableView);
    footer->config(*title, int(section), sharedSelf());
    return footer;
}

std::optional<CGFloat> VTFindCareViewController::heightForHeaderInSection(UITableView& /*tableView*/,
                                                                          std::int64_t section) {
    return viewModel_->titleForSection(section) ? rawValue(VTFindCareConstraintConstants::headerViewHeight)
                                                : Spacing::Vertical::none;
}

std::optional<CGFloat> VTFindCareViewController::heightForFooterInSection(UITableView& /*tableView*/,
                                                                          std::int64_t section) {
    // The least positive height collapses the footer of a grouped table.
    return viewModel_->footerForSection(section) ? UITableView::automaticDimension
                                                 : std::numeric_limits<double>::min();
}

void VTFindCareViewController::didSelectRowAt(UITableView& /*tableView*/,
                                              const Foundation::IndexPath& indexPath) {
    viewModel_->didSelect(indexPath);
}

// The item's row is used directly as the category's raw value, so the bar's order has to follow
// those values. Scrolling to the centre brings a partly hidden category into full view.
void VTFindCareViewController::categoryCollectionView(VTCategoryCollectionView& collectionView,
                                                      const Foundation::IndexPath& didSelectItemAt) {
    viewModel_->updateCategory(didSelectItemAt.row());
    collectionView.scrollToItem(didSelectItemAt, UICollectionViewScrollPosition::centeredHorizontally, true);
}

// Opens the full list behind a see-all footer. The tag is taken as the section number; adding 1
// steps over the top results, so section 0 opens category 1 and section 2 opens category 3. The
// state must change before the scroll, because it shows the category bar, gives it its height and
// loads its items; a hidden bar would have nothing to scroll to.
void VTFindCareViewController::didSelectFooterView(UITableViewHeaderFooterView& footer) {
    const std::int64_t section = footer.tag();
    viewModel_->updateCategory(section + 1);
    setFindCareState(VTFindCareState::searchOnKeyboardDismiss);
    categoryCollectionView_->scrollToItem(Foundation::IndexPath(section + 1, 0),
                                          UICollectionViewScrollPosition::centeredHorizontally, true);
}

void VTFindCareViewController::textFieldDidBeginEditing(UITextField& textField) {
    setFindCareState(VTFindCareState::searchWithKeyboard);
    textField.becomeFirstResponder();
}

// Return starts no search, since each edit has already done so. It switches the button to filter,
// shows the categories and puts the keyboard away.
bool VTFindCareViewController::textFieldShouldReturn(UITextField& textField) {
    setFindCareState(VTFindCareState::searchOnKeyboardDismiss);
    return textField.resignFirstResponder();
}

// Sends the text as it stands, without a delay or a minimum length. Typing "eye" thus starts three
// searches, and the view model discards the answers to the first two.
void VTFindCareViewController::didEditTextField(UIControl* /*sender*/) {
    viewModel_->fetchFindCareData(searchTextField_->text());
}

// One button with two roles, chosen by the state and not by its title. The filter screen gets
// filters() and not the chips, so that it also receives the distance: with the default filters
// alone it gets one entry although no chip is shown.
void VTFindCareViewController::didSelectTopRightButton(UIControl* /*sender*/) {
    if (findCareState() == VTFindCareState::searchOnKeyboardDismiss)
        coordinator_->presentFilterViewController(sharedSelf(), viewModel_->filters());
    else
        coordinator_->popViewController(sharedSelf());
}

void VTFindCareViewController::backButtonAction(UIBarButtonItem& /*sender*/) {
    coordinator_->popViewController(sharedSelf());
}

void VTFindCareViewController::handleTap(UIGestureRecognizer* /*sender*/) {
    coordinator_->navigateToLocationSearch(sharedSelf());
}

} // namespace VantraCore

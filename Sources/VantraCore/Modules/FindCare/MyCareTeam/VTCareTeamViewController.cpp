/*
 * Shows the care team as a grouped table with a help button below it and an activity indicator
 * over both. The view model owns the lists: the table's data-source methods ask it for counts,
 * titles and rows, while serviceStarted and serviceEnded tell the screen when to spin and when to
 * reload. A tapped row goes to the view model, whose navigation requests come back here and pass
 * on to the coordinator. The help and back buttons go to the coordinator directly.
 */
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamViewController.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/IndexPath.h"
#include "Foundation/String.h"
#include "Foundation/Thread.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTProviderTableViewCell.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleHeaderView.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Modules/FindCare/Common/VTAppointmentTableCell.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamConstants.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamCoordinator.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamViewModel.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <stdexcept>

namespace VantraCore {

namespace {

enum class AutomationControl { tableView, activityLoader, headerLabel, helpMeButton };
enum class AccessibilityConstants { helpMeButtonAH };

} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::tableView, "tableView"},
        {AutomationControl::activityLoader, "activityLoader"},
        {AutomationControl::headerLabel, "headerLabel"},
        {AutomationControl::helpMeButton, "helpMeButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::helpMeButtonAH, "HELP_ME_BUTTON_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

using namespace UIKit;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

// The screen does not register itself with the view model. VTCareTeamCoordinator::start does so
// through setView, once a shared pointer to the finished screen exists.
VTCareTeamViewController::VTCareTeamViewController(std::shared_ptr<VTCareTeamViewModel> viewModel,
                                                   std::shared_ptr<VTCareTeamCoordinator> coordinator)
    : viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)) {}

// The views must exist before the fetch starts, because serviceStarted uses the activity indicator
// without checking it for null.
void VTCareTeamViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    buildViews();
    viewModel_->startFetching();
}

void VTCareTeamViewController::buildViews() {
    auto self = std::static_pointer_cast<VTCareTeamViewController>(sharedFromThis());
    containerView_ = IOComponent::createView();
    tableHeaderView_ = IOComponent::createView();
    activityLoader_ =
        IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large, VantraColor::primary());
    tableView_ = IOComponent::createTableView(UITableView::Style::grouped, UIColor::clear(),
                                              Spacing::Vertical::extraLarge, UITableView::automaticDimension);
    tableView_->setDelegate(self);
    tableView_->setDataSource(self);
    tableView_->setLayoutMargins({});
    headerLabel_ = IOComponent::createLabel(VantraTypography::header2());
    headerLabel_->setTextColor(VantraColor::dark());
    headerLabel_->setText(localized(VTCareTeamConstants::header));
    helpMeButton_ = UIKit::make<PrimaryButton>(PrimaryButtonType::large);
    helpMeButton_->setTitle(localized(VTCareTeamConstants::helpMeFindCare), UIControl::State::normal);
    helpMeButton_->addTarget(self, &VTCareTeamViewController::didTapHelpMeButton,
                             UIControl::Event::touchUpInside);
    // Hidden until the first serviceEnded refresh shows it. Nothing in this class hides it again,
    // so it stays visible through later fetches.
    helpMeButton_->setHidden(true);

    // The heading is the table's header, so it scrolls with the rows.
    tableHeaderView_->addSubview(headerLabel_);
    tableView_->setTableHeaderView(tableHeaderView_);
    containerView_->addSubview(tableView_);
    containerView_->addSubview(helpMeButton_);
    auto root = view();
    root->addSubview(containerView_);
    // Added after the container, so the indicator is drawn on top of the table and the button.
    root->addSubview(activityLoader_);

    // One inset for the table and the button, so their edges line up; it is negated for trailing
    // edges. With an inset of 20 in a container 375 wide, both would run from 20 to 355.
    const CGFloat side = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    // Pinning the label to the top and bottom of its parent lets the heading's text decide the
    // table header's height, also when it wraps.
    PlinthUI::constrain(headerLabel_, YAxisAnchor::topAnchor, tableHeaderView_->topAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::large + Spacing::Vertical::small);
    PlinthUI::constrain(headerLabel_, YAxisAnchor::bottomAnchor, tableHeaderView_->bottomAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::large);
    PlinthUI::constrain(headerLabel_, XAxisAnchor::leadingAnchor, tableHeaderView_->leadingAnchor());
    PlinthUI::constrain(headerLabel_, XAxisAnchor::trailingAnchor, tableHeaderView_->trailingAnchor());
    PlinthUI::constrain(containerView_, XAxisAnchor::leadingAnchor, root->leadingAnchor());
    PlinthUI::constrain(containerView_, XAxisAnchor::trailingAnchor, root->trailingAnchor());
    // Top and bottom follow the margins guide while the sides run to the root's edges, so side is
    // the only horizontal inset applied to the content.
    PlinthUI::constrain(containerView_, YAxisAnchor::topAnchor, root->layoutMarginsGuide()->topAnchor());
    PlinthUI::constrain(containerView_, YAxisAnchor::bottomAnchor,
                        root->layoutMarginsGuide()->bottomAnchor());
    PlinthUI::constrain(activityLoader_, XAxisAnchor::centerXAnchor, root->centerXAnchor());
    PlinthUI::constrain(activityLoader_, YAxisAnchor::centerYAnchor, root->centerYAnchor());
    PlinthUI::constrain(tableView_, YAxisAnchor::topAnchor, containerView_->topAnchor());
    PlinthUI::constrain(tableView_, XAxisAnchor::leadingAnchor, containerView_->leadingAnchor(),
                        NSLayoutRelation::equal, side);
    PlinthUI::constrain(tableView_, XAxisAnchor::trailingAnchor, containerView_->trailingAnchor(),
                        NSLayoutRelation::equal, -side);
    // The table has no bottom constraint of its own; it ends where the button begins. A hidden
    // view still takes part in Auto Layout, so the button's space is reserved from the start and
    // the table does not shrink when the button appears.
    PlinthUI::constrain(helpMeButton_, YAxisAnchor::topAnchor, tableView_->bottomAnchor());
    PlinthUI::constrain(helpMeButton_, YAxisAnchor::bottomAnchor, containerView_->bottomAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::large);
    PlinthUI::constrain(helpMeButton_, XAxisAnchor::leadingAnchor, containerView_->leadingAnchor(),
                        NSLayoutRelation::equal, side);
    PlinthUI::constrain(helpMeButton_, XAxisAnchor::trailingAnchor, containerView_->trailingAnchor(),
                        NSLayoutRelation::equal, -side);

    root->setBackgroundColor(UIColor::white());
    // UIKit can only dequeue what has been registered, so each cell or header class dequeued
    // further down needs its line here, before the table first asks for rows.
    VantraCore::registerCell<VTProviderTableViewCell>(*tableView_);
    VantraCore::registerCell<VTAppointmentTableCell>(*tableView_);
    VantraCore::registerHeaderFooterView<VTTitleHeaderView>(*tableView_);

    tableView_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::tableView));
    activityLoader_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::activityLoader));
    headerLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::headerLabel));
    helpMeButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::helpMeButton));
    // The localised hint is a format filled with the button's title, so this has to come after
    // setTitle. Without a title an empty string is inserted.
    helpMeButton_->setAccessibilityHint(Foundation::String::format(
        localized(AccessibilityConstants::helpMeButtonAH), {helpMeButton_->currentTitle().value_or("")}));
}

// UITableView does not resize its header view from constraints by itself. The header is therefore
// handled again after each layout pass, when the table's width is known; a new width, as after
// rotation, can change how the heading wraps.
void VTCareTeamViewController::viewDidLayoutSubviews() {
    VTBaseViewController::viewDidLayoutSubviews();
    layoutTableHeaderView(*tableView_);
}

// The navigation bar belongs to the whole stack, not to this screen, so showing it here is paired
// with hiding it in viewWillDisappear. That also runs when another screen is pushed on top, and
// this method shows the bar again on return.
void VTCareTeamViewController::viewWillAppear(bool animated) {
    VTBaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, true);
        navigation->navigationBar()->setPrefersLargeTitles(false);
    }
}

void VTCareTeamViewController::viewWillDisappear(bool animated) {
    VTBaseViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
}

void VTCareTeamViewController::backButtonAction(UIBarButtonItem&) {
    coordinator_->popViewController(std::static_pointer_cast<UIViewController>(sharedFromThis()));
}

void VTCareTeamViewController::didTapHelpMeButton() {
    coordinator_->navigateToFindCareScreen();
}

// Touches the indicator at once, with no hop to the main queue, so it must be called on the main
// thread and after buildViews.
void VTCareTeamViewController::serviceStarted() {
    activityLoader_->startAnimating();
}

// Works in two steps: an immediate reload, then a queued block that stops the indicator, reloads
// again and reveals the button. Called off the main thread, or before the table exists, it skips
// the first step and only queues the second.
void VTCareTeamViewController::serviceEnded() {
    // The view model has just changed the lists, in this main-queue turn; the rest of the
    // refresh comes a turn later. The table drops its old counts now, so a scroll tick in
    // between asks for no row that is gone.
    if (tableView_ && Foundation::Thread::isMainThread())
        tableView_->reloadData();
    // The queued block holds the screen weakly, so it does not prolong the life of a popped screen
    // and does nothing if that is gone when its turn comes.
    std::weak_ptr<VTCareTeamViewController> weak =
        std::static_pointer_cast<VTCareTeamViewController>(sharedFromThis());
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) {
            self->activityLoader_->stopAnimating();
            self->tableView_->reloadData();
            self->helpMeButton_->setHidden(false);
        }
    });
}

// The error passed in is not used; the alert gets a fixed text whatever went wrong. The main queue
// runs blocks in order, so an alert requested after serviceEnded appears after the refreshed
// table.
void VTCareTeamViewController::showError(const std::exception_ptr&) {
    std::weak_ptr<VTCareTeamViewController> weak =
        std::static_pointer_cast<VTCareTeamViewController>(sharedFromThis());
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            VTAlertController::showAlert(self, std::runtime_error("The care team could not be loaded"));
    });
}

void VTCareTeamViewController::navigateToToBeScheduledScreen(
    const std::shared_ptr<VTServiceRequestModel>& data) {
    coordinator_->navigateToToBeScheduledScreen(data);
}

void VTCareTeamViewController::navigateToPractitionerScreen(
    const std::shared_ptr<VTPractitionerModel>& practitionerModel) {
    coordinator_->navigateToPractitionerScreen(practitionerModel);
}

// Counts are read live from the view model and not cached here, so a change to its lists must be
// followed by a reload, as in serviceEnded, or the table works with outdated counts.
std::int64_t VTCareTeamViewController::numberOfSections(UITableView&) {
    return viewModel_->numberOfSections();
}

std::int64_t VTCareTeamViewController::numberOfRowsInSection(UITableView&, std::int64_t section) {
    return viewModel_->numberOfRows(section);
}

// Leaves the height to the header view's own constraints, so a long or enlarged title gets the
// room it needs.
std::optional<CGFloat> VTCareTeamViewController::heightForHeaderInSection(UITableView&, std::int64_t) {
    return UITableView::automaticDimension;
}

std::shared_ptr<UIView> VTCareTeamViewController::viewForHeaderInSection(UITableView&, std::int64_t section) {
    auto header = dequeueReusableHeaderFooterView<VTTitleHeaderView>(*tableView_);
    // A dequeued header may have served another section, so its typography and title are set on
    // each use.
    header->setTitleTypography(VantraTypography::header4());
    header->config(viewModel_->titleFor(section), "");
    return header;
}

std::shared_ptr<UITableViewCell>
VTCareTeamViewController::cellForRowAt(UITableView&, const Foundation::IndexPath& indexPath) {
    // The view model says what kind of row this is, and the answer can be empty. An empty optional
    // equals no section, so it skips the care-team branch, leaves request null below and ends in
    // emptyCell.
    const auto section = viewModel_->sectionDataFor(indexPath);
    if (section == VTCareTeamSection::careTeam) {
        auto practitioner = viewModel_->careTeamData(indexPath);
        // UITableView does not accept a null cell, so a row without data still gets an empty one.
        // The test comes before dequeuing, so no cell is taken from the table and then left
        // unused.
        if (!practitioner)
            return emptyCell();
        auto cell = VantraCore::dequeueReusableCell<VTProviderTableViewCell>(*tableView_, indexPath);
        cell->configData(*practitioner);
        // The suffix tells rows apart for UI tests: section 1, row 3 gives "1-3". Setting it on
        // each use keeps a recycled cell from carrying its former position.
        cell->setupAutomationIdentifiers(std::to_string(indexPath.section()) + "-" +
                                         std::to_string(indexPath.row()));
        return cell;
    }
    // serviceRequestData is asked only when the section is known; by this point that means a
    // section other than careTeam.
    auto request = section ? viewModel_->serviceRequestData(indexPath) : nullptr;
    if (!request)
        return emptyCell();
    auto cell = VantraCore::dequeueReusableCell<VTAppointmentTableCell>(*tableView_, indexPath);
    cell->configure(*request, nullptr, false);
    return cell;
}

// The view model decides what a tap opens and answers through the navigate methods above, so no
// routing choice is made here.
void VTCareTeamViewController::didSelectRowAt(UITableView&, const Foundation::IndexPath& indexPath) {
    viewModel_->didSelect(indexPath);
}

} // namespace VantraCore

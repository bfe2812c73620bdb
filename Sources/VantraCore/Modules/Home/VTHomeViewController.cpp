/*
 * Shows the home dashboard and acts as the view model's screen, the table's data source and the
 * delegate of both carousel rows. viewDidLoad() builds the views, attaches itself to the view
 * model and starts a load. The view model answers through serviceStarted() and serviceEnded(),
 * which swap the content for a spinner and back; showLoaded() then refreshes the greeting and the
 * table from the view model's sections. A card tap travels from the row to the view model, back
 * here through a navigate method, and on to the coordinator.
 */
#include "VantraCore/Modules/Home/VTHomeViewController.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "Foundation/Thread.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/TitleButtonSectionHeaderData.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/TitleButtonSectionHeaderView.h"
#include "VantraCore/Modules/Home/HomeAccessibilityConstants.h"
#include "VantraCore/Modules/Home/HomeImageAssets.h"
#include "VantraCore/Modules/Home/TableViewCells/HealthGuideTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/LabTestResultsTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/PaymentDueTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/PromotionalTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/RxReadyForRefillTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/VTClinicListTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/VTDoctorListTableCell.h"
#include "VantraCore/Modules/Home/VTHomeConstants.h"
#include "VantraCore/Modules/Home/VTHomeCoordinator.h"
#include "VantraCore/Modules/Home/VTHomeViewModel.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

namespace VantraCore {

namespace {

// Being in the unnamed namespace, this is a different type from the profile screen's enum of the
// same name.
enum class AutomationControl { searchButton, profileButton, patientNameLabel };

// The greeting is fixed English text followed by the name.
constexpr const char* greeting = "Hi, ";

} // namespace

// Placed after the unnamed namespace closes, since a template can't be specialised inside a
// namespace nested in its own.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::searchButton, "searchButton"},
        {AutomationControl::profileButton, "profileButton"},
        {AutomationControl::patientNameLabel, "patientNameLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

// Leaves profileButton_ empty and sets no delegates, because both need a shared pointer to this
// screen and none exists until construction is over.
VTHomeViewController::VTHomeViewController(std::shared_ptr<VTHomeViewModel> viewModel,
                                           std::shared_ptr<VTHomeCoordinator> coordinator)
    : mainView_(IOComponent::createView()),
      backgroundImage_(IOComponent::createImageView(image(CommonAppImages::appBackground),
                                                    UIViewContentMode::scaleAspectFill)),
      searchButton_(IOComponent::createCustomButton(image(HomeImageAssets::search))),
      activityIndicator_(IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large,
                                                              VantraColor::primary())),
      tableView_(IOComponent::createTableView(UITableView::Style::grouped, UIColor::clear(),
                                              Spacing::Vertical::extraExtraExtraLarge,
                                              UITableView::automaticDimension)),
      patientNameLabel_(IOComponent::createLabel(VantraTypography::header1())),
      tableHeaderView_(IOComponent::createView()), coordinator_(std::move(coordinator)),
      viewModel_(std::move(viewModel)) {}

std::shared_ptr<VTHomeViewController> VTHomeViewController::sharedSelf() {
    return std::static_pointer_cast<VTHomeViewController>(sharedFromThis());
}

// Made on first use, once sharedSelf() works. buildHeirarchy() triggers that first use; the steps
// after it use profileButton_ directly and would meet a null pointer if they ran earlier.
const std::shared_ptr<UIButton>& VTHomeViewController::profileButton() {
    if (!profileButton_) {
        profileButton_ = IOComponent::createCustomButton(image(HomeImageAssets::defaultProfile));
        profileButton_->addTarget(sharedSelf(), &VTHomeViewController::didSelectProfileButton,
                                  UIControl::Event::touchUpInside);
    }
    return profileButton_;
}

// The view has to be built before the load starts: additionalSetup() is where the view model gets
// its screen, and the service callbacks use the views set up there.
void VTHomeViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    buildView();
    viewModel_->fetchAppointments();
}

// Runs at each appearance and not just once, because didSelectProfileButton() brings the bar back.
// Returning from the profile hides it again.
void VTHomeViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

// UITableView doesn't work out its header view's height from constraints, so the header is laid
// out again after each layout pass, when the table's width may have changed.
void VTHomeViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    layoutTableHeaderView(*tableView_);
}

// Hierarchy comes first: constraints between two views need a common ancestor, and profileButton_
// is created there. Identifiers and VoiceOver texts then rely on that button.
void VTHomeViewController::buildView() {
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
    setupAutomationIdentifiers();
    setupForVoiceOver();
}

// The spinner is a sibling of mainView_, not a child, so it stays visible while mainView_ is
// hidden during a load. Within mainView_ the background goes in first to lie behind the rest. The
// label's parent, tableHeaderView_, joins the table later, in additionalSetup().
void VTHomeViewController::buildHeirarchy() {
    view()->addSubview(mainView_);
    view()->addSubview(activityIndicator_);
    mainView_->addSubview(backgroundImage_);
    mainView_->addSubview(tableView_);
    mainView_->addSubview(searchButton_);
    mainView_->addSubview(profileButton());
    tableHeaderView_->addSubview(patientNameLabel_);
}

void VTHomeViewController::buildConstraints() {
    using PlinthUI::constrain;
    const auto root = view();
    constexpr auto equal = NSLayoutRelation::equal;
    // The buttons hang from the screen's top, not from the safe area.
    constexpr auto buttonTop = Spacing::Vertical::extraLarge + Spacing::Vertical::small;
    // Used for both height and width, which makes the two buttons square.
    constexpr auto buttonSide = Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall;
    PlinthUI::constrainEdges(mainView_);
    PlinthUI::constrainEdges(backgroundImage_, NSDirectionalRectEdge::all(), mainView_);
    constrain(searchButton_, YAxisAnchor::topAnchor, root->topAnchor(), equal, buttonTop);
    constrain(searchButton_, XAxisAnchor::leadingAnchor, root->leadingAnchor(), equal,
              Spacing::Horizontal::medium);
    constrain(searchButton_, DimensionAnchor::heightAnchor, buttonSide);
    constrain(searchButton_, DimensionAnchor::widthAnchor, buttonSide);
    constrain(profileButton_, YAxisAnchor::topAnchor, root->topAnchor(), equal, buttonTop);
    constrain(profileButton_, XAxisAnchor::trailingAnchor, root->trailingAnchor(), equal,
              -Spacing::Horizontal::medium);
    constrain(profileButton_, DimensionAnchor::heightAnchor, buttonSide);
    constrain(profileButton_, DimensionAnchor::widthAnchor, buttonSide);
    // The label is pinned on all four sides, so the header view's height follows from the text
    // plus the top inset.
    PlinthUI::constrainEdges(patientNameLabel_, NSDirectionalRectEdge::all(), tableHeaderView_, equal,
                             {Spacing::Vertical::extraLarge, Spacing::Horizontal::large,
                              Spacing::Vertical::none, Spacing::Horizontal::large});
    // Sides and bottom come from mainView_, while the top comes from the profile button, so the
    // list starts beneath the button row.
    PlinthUI::constrainEdges(tableView_, PlinthUI::EdgeSets::notTop(), mainView_);
    PlinthUI::constrainBelow(tableView_, profileButton_);
    PlinthUI::constrainCenter(activityIndicator_, PlinthUI::Center::all(), root);
}

void VTHomeViewController::additionalSetup() {
    view()->setBackgroundColor(UIColor::white());
    // Has to happen before fetchAppointments(), as the view model reports the load through this
    // reference.
    viewModel_->setView(sharedSelf());
    tableView_->setDelegate(sharedSelf());
    tableView_->setDataSource(sharedSelf());
    tableView_->setSeparatorStyle(UITableViewCell::SeparatorStyle::none);
    // The registrations from here on must cover each type that cellForRowAt() and
    // viewForHeaderInSection() dequeue; a new row kind with its own cell needs a line here too.
    registerCell<LabTestResultsTableCell>(*tableView_);
    registerCell<PaymentDueTableCell>(*tableView_);
    registerCell<RxReadyForRefillTableCell>(*tableView_);
    registerCell<PromotionalTableCell>(*tableView_);
    registerCell<VTDoctorListTableCell>(*tableView_);
    registerCell<VTClinicListTableCell>(*tableView_);
    registerCell<HealthGuideTableCell>(*tableView_);
    registerHeaderFooterView<TitleButtonSectionHeaderView>(*tableView_);
    tableView_->setTableHeaderView(tableHeaderView_);
    // Just a first guess for rows not yet measured. The real height comes from each cell's
    // constraints, for example 212 points for the clinics carousel and 222 for the doctors.
    tableView_->setEstimatedRowHeight(300);
    tableView_->setRowHeight(UITableView::automaticDimension);
    // The bottom inset leaves room to scroll the last row clear of the screen's edge.
    tableView_->setContentInset({Spacing::Vertical::none, Spacing::Horizontal::none,
                                 2 * Spacing::Vertical::medium, Spacing::Horizontal::none});
}

void VTHomeViewController::setupAutomationIdentifiers() {
    searchButton_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::searchButton));
    profileButton_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::profileButton));
    patientNameLabel_->setAccessibilityIdentifier(
        accessibilityIdentifier(AutomationControl::patientNameLabel));
}

void VTHomeViewController::setupForVoiceOver() {
    searchButton_->setAccessibilityLabel(localized(HomeAccessibilityConstants::searchButtonAL));
    searchButton_->setAccessibilityHint(localized(HomeAccessibilityConstants::searchButtonAH));
    profileButton_->setAccessibilityLabel(localized(HomeAccessibilityConstants::profileButtonAL));
    profileButton_->setAccessibilityHint(localized(HomeAccessibilityConstants::profileButtonAH));
}

// Hops to the main queue, so it can be called from another thread. The weak pointer keeps a queued
// block from prolonging the life of a closed screen; such a block does nothing.
void VTHomeViewController::serviceStarted() {
    std::weak_ptr<VTHomeViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) {
            self->mainView_->setHidden(true);
            self->activityIndicator_->setHidden(false);
            self->activityIndicator_->startAnimating();
        }
    });
}

// On the main thread the content is refreshed before this returns; from another thread it is
// queued. Either way an alert requested afterwards by showServiceError() comes after the refresh,
// since the main queue runs its blocks in order.
void VTHomeViewController::serviceEnded() {
    if (Foundation::Thread::isMainThread()) {
        showLoaded();
        return;
    }
    std::weak_ptr<VTHomeViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            self->showLoaded();
    });
}

// Main thread only. Everything is updated while mainView_ is still hidden, so the earlier content
// doesn't flash up. The header is laid out after the name is set, because a longer name can need
// more height.
void VTHomeViewController::showLoaded() {
    activityIndicator_->setHidden(true);
    activityIndicator_->stopAnimating();
    // The name "Ann" gives "Hi, Ann"; an empty name leaves just "Hi, ".
    patientNameLabel_->setText(greeting + viewModel_->patientHumanName());
    tableView_->reloadData();
    layoutTableHeaderView(*tableView_);
    mainView_->setHidden(false);
}

// Queued even on the main thread. The locked pointer keeps the screen alive while the alert is
// being put up, and a screen that has closed meanwhile shows none.
void VTHomeViewController::showServiceError() {
    std::weak_ptr<VTHomeViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            VTAlertController::showLoadFailure(self);
    });
}

// Writes a debug message and leaves the displayed content as it is.
void VTHomeViewController::noNetworkAvailable() {
    Foundation::debugPrint({"No network available"});
}

// Repeats the load that viewDidLoad() starts, so the dashboard refreshes when the connection
// returns.
void VTHomeViewController::networkAvailable() {
    viewModel_->fetchAppointments();
}

// The last step of a doctor tap: the view model has already turned the index path into a model.
// Unlike didSelectProfileButton(), this leaves the navigation bar's state alone.
void VTHomeViewController::navigateToPractitionerDetails(const std::shared_ptr<VTPractitionerModel>& doctor) {
    coordinator_->navigateToPractitionerScreen(doctor);
}

void VTHomeViewController::navigateToLocationDetails(const std::shared_ptr<VTLocationModel>& location) {
    coordinator_->navigateToLocationDetails(location);
}

// The index path belongs to the carousel, not to the table, so its item is the doctor's position
// and its section has nothing to do with the dashboard's sections.
void VTHomeViewController::didSelectDoctor(VTDoctorListTableCell& /*cell*/,
                                           const Foundation::IndexPath& indexPath) {
    viewModel_->didSelectDoctor(indexPath);
}

void VTHomeViewController::didSelectClinic(VTClinicListTableCell& /*cell*/,
                                           const Foundation::IndexPath& indexPath) {
    viewModel_->didSelectClinic(indexPath);
}

// viewWillAppear() hid the bar, and the profile needs it for its title and back button, so it is
// shown before the push.
void VTHomeViewController::didSelectProfileButton() {
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    coordinator_->navigateToFirstDestination();
}

// The sections are read from the view model on each call and not copied, so a change to them has
// to be followed by reloadData(), as in showLoaded().
std::int64_t VTHomeViewController::numberOfSections(UITableView& /*tableView*/) {
    return static_cast<std::int64_t>(viewModel_->sections().size());
}

// A section index that elementAt() doesn't find counts as an empty section.
std::int64_t VTHomeViewController::numberOfRowsInSection(UITableView& /*tableView*/, std::int64_t section) {
    const auto* shown = elementAt(viewModel_->sections(), section);
    return shown ? static_cast<std::int64_t>(shown->rows.size()) : 0;
}

// Finds the row through two checked lookups, then picks the cell type by the row's kind. An index
// path that no longer matches the sections gets an empty cell.
std::shared_ptr<UITableViewCell> VTHomeViewController::cellForRowAt(UITableView& tableView,
                                                                    const Foundation::IndexPath& indexPath) {
    const auto* section = elementAt(viewModel_->sections(), indexPath.section());
    const auto* found = section ? elementAt(section->rows, indexPath.row()) : nullptr;
    if (!found)
        return emptyCell();
    const auto& row = *found;
    if (const auto* doctors = row.as<HomeRow::DoctorList>()) {
        auto cell = dequeueReusableCell<VTDoctorListTableCell>(tableView, indexPath);
        // Copies the whole list and replaces the cards of a reused cell, so none from its previous
        // use remain.
        cell->configureCell({doctors->doctors.begin(), doctors->doctors.end()});
        // Set each time because a newly made cell has no delegate. The cell holds it weakly, so
        // the table's cells don't keep this screen alive.
        cell->setDelegate(sharedSelf());
        return cell;
    }
    if (const auto* clinics = row.as<HomeRow::ClinicList>()) {
        auto cell = dequeueReusableCell<VTClinicListTableCell>(tableView, indexPath);
        cell->configureCell({clinics->clinics.begin(), clinics->clinics.end()});
        cell->setDelegate(sharedSelf());
        return cell;
    }
    if (row.as<HomeRow::LabTestResults>())
        return dequeueReusableCell<LabTestResultsTableCell>(tableView, indexPath);
    if (row.as<HomeRow::PaymentDue>())
        return dequeueReusableCell<PaymentDueTableCell>(tableView, indexPath);
    if (row.as<HomeRow::RxReadyForRefill>())
        return dequeueReusableCell<RxReadyForRefillTableCell>(tableView, indexPath);
    if (row.as<HomeRow::Promotional>())
        return dequeueReusableCell<PromotionalTableCell>(tableView, indexPath);
    // The fallback for row kinds not tested above, so a kind added without its own branch would
    // appear as a "Health Guide" row.
    return dequeueReusableCell<HealthGuideTableCell>(tableView, indexPath);
}

// The first row alone decides: a section that starts with a doctor or clinic list gets that title,
// even if other rows follow. Sections that start with another kind, are empty or don't exist
// return null and have no header view.
std::shared_ptr<UIView> VTHomeViewController::viewForHeaderInSection(UITableView& tableView,
                                                                     std::int64_t section) {
    const auto* shown = elementAt(viewModel_->sections(), section);
    if (!shown || shown->rows.empty())
        return nullptr;
    const auto& rows = shown->rows;
    std::optional<std::string> title;
    if (rows.front().as<HomeRow::DoctorList>())
        title = localized(VTHomeConstants::doctors);
    else if (rows.front().as<HomeRow::ClinicList>())
        title = localized(VTHomeConstants::clinics);
    if (!title)
        return nullptr;
    auto header = dequeueReusableHeaderFooterView<TitleButtonSectionHeaderView>(tableView);
    header->configure(TitleButtonSectionHeaderData(*title, std::nullopt));
    return header;
}

} // namespace VantraCore

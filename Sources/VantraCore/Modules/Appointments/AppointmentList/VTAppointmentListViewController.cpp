/*
 * Builds the appointments screen in code and keeps its table in step with the view model. Loading
 * the view creates the controls and registers the controller as the view model's view; an
 * appearance, a pull or the network's return then asks for a fetch. The view model answers through
 * serviceStarted, serviceEnded and showError, while the table's data source calls read its lists
 * by section and row. Taps travel outwards: the add button goes to the coordinator, a card first
 * to the view model, which may call navigateToAppointmentDetails here.
 */
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewController.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"
#include "VantraCore/Modules/Appointments/AppointmentList/AppointmentImages.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListAccessibilityConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentsListCoordinator.h"
#include "VantraCore/Modules/Appointments/Common/VTAppointmentScreenSetup.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleHeaderView.h"
#include "VantraCore/Modules/FindCare/Common/VTAppointmentTableCell.h"
#include "VantraCore/Modules/TabBar/VTTabBarConstants.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "Foundation/String.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UITableView.h"

using namespace UIKit;

namespace VantraCore {

namespace {
enum class AutomationControl { addButton, titleHeader, seePastAppointmentsButton };
} // namespace

// Stands outside the unnamed namespace above because a template can only be specialised in a
// namespace that encloses it.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::addButton, "addButton"},
        {AutomationControl::titleHeader, "titleHeader"},
        {AutomationControl::seePastAppointmentsButton, "seePastAppointmentsButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

namespace {
// A first guess for rows not yet measured. The table is created with automaticDimension, so a
// cell's own constraints decide its final height.
constexpr CGFloat tableViewEstimatedRowHeight = 80;
// The add button keeps this width however long its translated title is.
constexpr CGFloat addButtonWidthConstraint = 100;
} // namespace

using PlinthUI::constrain;
using PlinthUI::DimensionAnchor;

// Creates only the two views that need no reference back to the controller. Delegates, targets and
// setView take sharedSelf(), which needs an owning shared_ptr and so cannot be used inside a
// constructor; they wait for viewDidLoad.
VTAppointmentListViewController::VTAppointmentListViewController(
    std::shared_ptr<VTAppointmentListViewModel> viewModel,
    std::shared_ptr<VTAppointmentsListCoordinator> coordinator)
    : viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)),
      tableHeaderView_(IOComponent::createView()),
      activityIndicator_(IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large,
                                                              VantraColor::primary())) {
    // Stopping the spinner also hides it, so serviceEnded needs no separate step.
    activityIndicator_->setHidesWhenStopped(true);
}

// Requires that a shared_ptr already owns the controller. The static cast holds because the object
// behind sharedFromThis() is this controller.
std::shared_ptr<VTAppointmentListViewController> VTAppointmentListViewController::sharedSelf() {
    return std::static_pointer_cast<VTAppointmentListViewController>(sharedFromThis());
}

void VTAppointmentListViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    buildScreen();
}

// Runs on the first showing and on each return, so changes made on another screen appear without a
// pull. viewDidLoad has finished by then, so the view model already knows its view when the fetch
// starts.
void VTAppointmentListViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    setTabBarHidden(*this, false);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
    refreshPage();
}

// A table does not size its header view from constraints by itself, so the title is fitted again
// after each layout pass, for instance when the width changes. tableView_ is set by then, as
// viewDidLoad comes before the first layout.
void VTAppointmentListViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    layoutTableHeaderView(*tableView_);
}

// The order matters: the first step creates the views that the others use, and a constraint
// between two views can only be activated once they share an ancestor. Identifiers and VoiceOver
// texts need the views to exist but not to be placed.
void VTAppointmentListViewController::buildScreen() {
    additionalSetup();
    buildHeirarchy();
    buildConstraints();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

// Creates the remaining controls and wires them to the controller. setView belongs here, ahead of
// the first fetch in viewWillAppear; a fetch without a view would fill the lists but have nobody
// to tell.
void VTAppointmentListViewController::additionalSetup() {
    viewModel_->setView(sharedSelf());
    view()->setBackgroundColor(VantraColor::white());

    refreshControl_ = UIKit::make<UIRefreshControl>();
    refreshControl_->setTintColor(VantraColor::primary());
    refreshControl_->addTarget(sharedSelf(), &VTAppointmentListViewController::pullToRefresh,
                               UIControl::Event::valueChanged);
    tableView_ = IOComponent::createTableView(UITableView::Style::grouped, UIColor::clear(),
                                              tableViewEstimatedRowHeight, UITableView::automaticDimension);
    tableView_->setDelegate(sharedSelf());
    tableView_->setDataSource(sharedSelf());
    tableView_->setRefreshControl(refreshControl_);
    // A short list (or none) can be pulled too.
    tableView_->setAlwaysBounceVertical(true);
    // Both types are registered before the table asks for its first row, since cellForRowAt and
    // viewForHeaderInSection obtain their views by dequeuing.
    registerCell<VTAppointmentTableCell>(*tableView_);
    registerHeaderFooterView<VTTitleHeaderView>(*tableView_);
    // As the table's header the page title scrolls away with the list, while the add button sits
    // outside the table and stays in place.
    tableView_->setTableHeaderView(tableHeaderView_);

    headerLabel_ = IOComponent::createLabel(VantraTypography::header1(),
                                            localized(VTTabBarConstants::appointments), VantraColor::dark());
    topRightButton_ = UIKit::make<Typorum::TypographyButton>(VantraTypography::header5().fixed());
    topRightButton_->setImage(originalImage(AppointmentImages::add), UIControl::State::normal);
    topRightButton_->setTitle(localized(VTAppointmentListConstants::add), UIControl::State::normal);
    topRightButton_->setTitleColor(VantraColor::white(), UIControl::State::normal);
    topRightButton_->layer()->setCornerRadius(Spacing::Vertical::large);
    topRightButton_->layer()->setMasksToBounds(true);
    topRightButton_->setBackgroundColor(VantraColor::primary());
    // The insets run top, left, bottom, right, so only the right side is set, which opens a gap
    // between the icon and the title.
    topRightButton_->setImageEdgeInsets({Spacing::Vertical::none, Spacing::Horizontal::none,
                                         Spacing::Vertical::none, Spacing::Horizontal::small});
    topRightButton_->addTarget(sharedSelf(), &VTAppointmentListViewController::didSelectTopRightButton,
                               UIControl::Event::touchUpInside);

    // This container is not added to the screen here. The table receives it from
    // viewForFooterInSection when there is a past section.
    seePastAppointmentsContainerView_ = IOComponent::createView();
    seePastAppointmentsButton_ = IOComponent::createTitleButton(
        VantraTypography::buttonText().fixed(),
        Foundation::String::uppercased(localized(VTAppointmentListConstants::seePastAppointments)),
        VantraColor::primary());
    seePastAppointmentsButton_->layer()->setBorderWidth(Spacing::Horizontal::extraExtraSmall);
    seePastAppointmentsButton_->layer()->setBorderColor(VantraColor::primary()->cgColor());
    seePastAppointmentsButton_->layer()->setCornerRadius(Spacing::Horizontal::small);
    seePastAppointmentsButton_->setClipsToBounds(true);
    seePastAppointmentsButton_->addTarget(sharedSelf(),
                                          &VTAppointmentListViewController::handleSeeAllPastAppointments,
                                          UIControl::Event::touchUpInside);
}

// Later subviews draw over earlier ones, so the spinner goes in after the table to stay visible
// above the rows.
void VTAppointmentListViewController::buildHeirarchy() {
    tableHeaderView_->addSubview(headerLabel_);
    view()->addSubview(topRightButton_);
    view()->addSubview(tableView_);
    view()->addSubview(activityIndicator_);
    seePastAppointmentsContainerView_->addSubview(seePastAppointmentsButton_);
}

void VTAppointmentListViewController::buildConstraints() {
    // Two calls because only the bottom edge has a margin: the label fills the header on the other
    // sides and leaves large below it. Together they fix the header's height from the label's
    // text.
    PlinthUI::constrainEdges(headerLabel_, PlinthUI::EdgeSets::notBottom());
    PlinthUI::constrainEdges(headerLabel_, NSDirectionalRectEdge::bottom(), nullptr, NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Vertical::large));

    constrain(topRightButton_, PlinthUI::YAxisAnchor::topAnchor, view()->safeAreaLayoutGuide()->topAnchor(),
              NSLayoutRelation::equal, Spacing::Horizontal::small);
    constrain(topRightButton_, PlinthUI::XAxisAnchor::trailingAnchor, view()->trailingAnchor(),
              NSLayoutRelation::equal, -Spacing::Horizontal::medium);
    constrain(topRightButton_, DimensionAnchor::heightAnchor,
              Spacing::Vertical::extraLarge + Spacing::Vertical::small);
    constrain(topRightButton_, DimensionAnchor::widthAnchor, addButtonWidthConstraint);

    // The button's height plus the medium inset above and below gives the container its full
    // height, 2 * large + 2 * medium, so the footer can be sized from its constraints.
    constrain(seePastAppointmentsButton_, DimensionAnchor::heightAnchor, 2 * Spacing::Vertical::large);
    PlinthUI::constrainEdges(seePastAppointmentsButton_, PlinthUI::EdgeSets::horizontal());
    PlinthUI::constrainEdges(seePastAppointmentsButton_, PlinthUI::EdgeSets::vertical(), nullptr,
                             NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Horizontal::medium));

    // The table hangs from the add button, not from the top of the screen, so rows never scroll
    // beneath the button. Changing the button's height or top margin moves the table with it.
    constrain(tableView_, PlinthUI::YAxisAnchor::topAnchor, topRightButton_->bottomAnchor(),
              NSLayoutRelation::equal, Spacing::Vertical::small);
    PlinthUI::constrainEdges(tableView_, PlinthUI::EdgeSets::horizontal(), nullptr, NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::leadingAndTrailing(
                                 Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall));
    constrain(tableView_, PlinthUI::YAxisAnchor::bottomAnchor, view()->safeAreaLayoutGuide()->bottomAnchor(),
              NSLayoutRelation::equal, Spacing::Vertical::none);

    PlinthUI::constrainCenter(activityIndicator_);
}

// Identifiers are for UI automation and are not read aloud; the texts VoiceOver speaks are set
// separately in setupForVoiceover.
void VTAppointmentListViewController::setupAutomationIdentifiers() {
    topRightButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::addButton));
    headerLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleHeader));
    seePastAppointmentsButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::seePastAppointmentsButton));
}

// The header trait lets VoiceOver users reach the page title when moving by headings. The hints
// add what a tap does to the titles the buttons already have.
void VTAppointmentListViewController::setupForVoiceover() {
    headerLabel_->setAccessibilityTraits(UIAccessibilityTraits::header);
    topRightButton_->setAccessibilityHint(
        localized(VTAppointmentListAccessibilityConstants::createAppointmentAH));
    seePastAppointmentsButton_->setAccessibilityHint(
        localized(VTAppointmentListAccessibilityConstants::seePastAppointmentsButtonAH));
}

void VTAppointmentListViewController::refreshPage() {
    viewModel_->fetchAppointmens();
}

void VTAppointmentListViewController::pullToRefresh() {
    refreshPage();
}

void VTAppointmentListViewController::didSelectTopRightButton() {
    coordinator_->destinationToNavigate();
}

// fetchAppointmens calls this in place of starting a load, so no serviceEnded will follow and a
// pull has to be ended here. Without a pull in progress, as on an ordinary appearance, no alert is
// shown and the table keeps the rows it had.
void VTAppointmentListViewController::noNetworkAvailable() {
    Foundation::debugPrint({"No network available"});
    // A pull made offline ends at once, and says why nothing changed.
    if (refreshControl_->isRefreshing()) {
        refreshControl_->endRefreshing();
        VTAlertController::showAlert(sharedSelf(), std::runtime_error("No network available"));
    }
}

// Goes through the same entry as a pull, so the connection is checked once more and any fetch
// still under way is superseded by this one.
void VTAppointmentListViewController::networkAvailable() {
    viewModel_->fetchAppointmens();
}

// The spinner starts in a later turn of the main queue. The fetch's results are queued there only
// afterwards, and the queue runs in order, so the start cannot overtake the stop in serviceEnded.
// The weak pointer keeps a waiting block from prolonging the screen's life.
void VTAppointmentListViewController::serviceStarted() {
    std::weak_ptr<VTAppointmentListViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            self->activityIndicator_->startAnimating();
    });
}

// Arrives only for the newest fetch. Two quick fetches can thus give two starts and one end, which
// is enough because the spinner does not count its starts. endRefreshing also runs when the load
// did not come from a pull, where it has nothing to end.
void VTAppointmentListViewController::serviceEnded() {
    // The view model calls this on the main queue with the new lists in place, so the table
    // reloads in the same step.
    activityIndicator_->stopAnimating();
    tableView_->reloadData();
    refreshControl_->endRefreshing();
}

// The view model calls this after serviceEnded, so the alert comes up over a table that already
// shows the lists that did arrive.
void VTAppointmentListViewController::showError(const std::exception& error) {
    VTAlertController::showAlert(sharedSelf(), error);
}

void VTAppointmentListViewController::navigateToAppointmentDetails(const std::string& appointmentStatus,
                                                                   const std::string& appointmentID) {
    coordinator_->navigateToAppointmentDetails(appointmentStatus, appointmentID);
}

std::int64_t VTAppointmentListViewController::numberOfSections(UITableView& /*tableView*/) {
    return viewModel_->numberOfSections();
}

std::int64_t VTAppointmentListViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                                    std::int64_t section) {
    return viewModel_->numberOfRows(section);
}

// The section decides which list is read, the row decides the element. The category is optional,
// and an empty one equals none of the values below, so an outdated section number falls through to
// the empty cell.
std::shared_ptr<UITableViewCell>
VTAppointmentListViewController::cellForRowAt(UITableView& tableView,
                                              const Foundation::IndexPath& indexPath) {
    const auto category = viewModel_->dataFor(indexPath);
    // Each row's model, or null when the lists no longer hold it.
    std::shared_ptr<VTAppointmentModel> appointment;
    std::shared_ptr<VTServiceRequestModel> request;
    if (category == AppointmentCategory::today)
        appointment = viewModel_->dataForTodaysAppointment(indexPath);
    else if (category == AppointmentCategory::upcoming)
        appointment = viewModel_->dataForUpcomingAppointment(indexPath);
    else if (category == AppointmentCategory::past)
        appointment = viewModel_->dataForPastAppointment(indexPath);
    else if (category == AppointmentCategory::toBeScheduled)
        request = viewModel_->dataForServiceRequest(indexPath);
    // Past this point a category is certain, because a model is only looked up after its category
    // matched; that is what allows *category below.
    if (!appointment && !request)
        return emptyCell();
    auto cell = dequeueReusableCell<VTAppointmentTableCell>(tableView, indexPath);
    cell->setIndex(std::to_string(indexPath.row()));
    cell->sectionType = *category;
    // These two sections are the ones whose cards didSelectRowAt opens, so the flag also decides
    // whether the arrow is shown. Keep it in line with didSelectAt in the view model.
    const bool upcoming = category == AppointmentCategory::today || category == AppointmentCategory::upcoming;
    // Exactly one of the two pointers is set. A service request has no picture and is not
    // upcoming; an appointment gets the today picture only in the today section, so one under
    // upcoming or past is passed a null image.
    if (request)
        cell->configure(*request, nullptr, false);
    else
        cell->configure(*appointment,
                        category == AppointmentCategory::today ? image(AppointmentImages::todayAppointment)
                                                               : nullptr,
                        upcoming);
    // Set in both directions, since a reused cell may still carry the state of a row from another
    // section.
    cell->navigationIcon()->setHidden(!upcoming);
    return cell;
}

// A header may be reused from another section, so its typography and title are both set on each
// call.
std::shared_ptr<UIView> VTAppointmentListViewController::viewForHeaderInSection(UITableView& tableView,
                                                                                std::int64_t section) {
    auto header = dequeueReusableHeaderFooterView<VTTitleHeaderView>(tableView);
    header->setTitleTypography(VantraTypography::header4());
    header->config(viewModel_->titleFor(section), "");
    return header;
}

// dataFor reads only the section, so row 0 merely completes the index path. One stored view can
// serve as the footer because past occurs at most once among the sections; a view cannot be in two
// places at a time.
std::shared_ptr<UIView> VTAppointmentListViewController::viewForFooterInSection(UITableView& /*tableView*/,
                                                                                std::int64_t section) {
    if (viewModel_->dataFor(Foundation::IndexPath(0, section)) == AppointmentCategory::past)
        return seePastAppointmentsContainerView_;
    return nullptr;
}

// Passes on a tap from any section; the view model ignores those that have no details to open.
void VTAppointmentListViewController::didSelectRowAt(UITableView& /*tableView*/,
                                                     const Foundation::IndexPath& indexPath) {
    viewModel_->didSelectAt(indexPath);
}

} // namespace VantraCore

/*
 * Shows one appointment in a table and links the view model with the coordinator. viewDidLoad
 * builds the views and then asks the model to load; the model answers through serviceStarted,
 * serviceEnded and showServiceError, which switch between the spinner and the filled page. Taps on
 * rows and on the calendar button go to the model, which can call back to open the event editor, a
 * map link or a call. Leaving the screen, cancelling and presenting the editor go through the
 * coordinator. The views made in buildScreen are null until viewDidLoad, so whatever touches them
 * must run after it.
 */
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewController.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Manager/VTEventCalendarManager.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/Cells/VTAppointmentDetailsTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsAccessibility.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsConstant.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/Views/VTAppointmentDetailsTableHeaderView.h"
#include "VantraCore/Modules/Appointments/Common/VTAppointmentScreenSetup.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"
#include "VantraCore/Utilities/Extensions/UIApplicationExtensions.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "EventKitUI/EKEventEditViewController.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyButton.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableView.h"

using namespace UIKit;

namespace VantraCore {

namespace {
enum class AutomationControl { cancelAppointmentButton };
} // namespace

// Stands outside the unnamed namespace because a specialisation must be declared in a namespace
// that encloses its template; the enum itself stays local to this source.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::cancelAppointmentButton, "cancelAppointmentButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

// The page container and the spinner are made here already, and they are all that serviceStarted
// touches. The table, its header and its footer wait for buildScreen.
VTAppointmentDetailsViewController::VTAppointmentDetailsViewController(
    std::shared_ptr<VTAppointmentDetailsViewModel> viewModel,
    std::shared_ptr<VTAppointmentDetailsCoordinator> coordinator)
    : mainView_(IOComponent::createView(VantraColor::white())),
      activityIndicator_(IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large,
                                                              VantraColor::primary())),
      viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)) {
    activityIndicator_->setHidesWhenStopped(true);
}

// The downcast needs no run-time check, since the object is this final class. It relies on a
// shared owner, which does not exist yet during construction, so delegates and targets are set in
// buildScreen.
std::shared_ptr<VTAppointmentDetailsViewController> VTAppointmentDetailsViewController::sharedSelf() {
    return std::static_pointer_cast<VTAppointmentDetailsViewController>(sharedFromThis());
}

void VTAppointmentDetailsViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    // Must come before the fetch: a load that ends at once would call showLoaded, which uses the
    // table and its header without a null check.
    buildScreen();
    viewModel_->fetchAppointmentDetailsData();
}

void VTAppointmentDetailsViewController::viewWillAppear(bool animated) {
    VTBaseViewController::viewWillAppear(animated);
    setTabBarHidden(*this, false);
}

void VTAppointmentDetailsViewController::viewDidLayoutSubviews() {
    VTBaseViewController::viewDidLayoutSubviews();
    // A table view does not size its header and footer views from their constraints, so both are
    // measured again after each layout pass, for example when the width changes on rotation.
    layoutTableHeaderView(*tableView_);
    layoutTableFooterView(*tableView_);
}

void VTAppointmentDetailsViewController::buildScreen() {
    tableHeaderView_ = UIKit::make<VTAppointmentDetailsTableHeaderView>();
    tableHeaderView_->setDelegate(sharedSelf());
    tableView_ = makeAppointmentTable(sharedSelf());
    tableFooterView_ = IOComponent::createView(VantraColor::white());
    // Its content's height from the start, so its constraints hold before the first sizing.
    tableFooterView_->setFrame(
        {0, 0, UIScreen::main().bounds().width(),
         Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall + 2 * Spacing::Vertical::medium});
    cancelAppointmentButton_ = IOComponent::createTitleButton(
        VantraTypography::buttonText().fixed(), localized(VTAppointmentDetailsConstant::cancelAppointment),
        VantraColor::primary(), VantraColor::white());
    cancelAppointmentButton_->addTarget(sharedSelf(),
                                        &VTAppointmentDetailsViewController::cancelAppointmentButtonAction,
                                        UIControl::Event::touchUpInside);
    // Until the appointment itself has loaded there is nothing to cancel or to add.
    cancelAppointmentButton_->setEnabled(false);
    tableHeaderView_->addToCalendarButton()->setEnabled(false);
    // Subviews are added before they are constrained, because a constraint between two views needs
    // them to share an ancestor.
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
    registerCells();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void VTAppointmentDetailsViewController::buildHeirarchy() {
    tableFooterView_->addSubview(cancelAppointmentButton_);
    view()->addSubview(mainView_);
    // A sibling of the page container and not its child, so the spinner stays visible while
    // serviceStarted hides the page.
    view()->addSubview(activityIndicator_);
    mainView_->addSubview(tableView_);
}

void VTAppointmentDetailsViewController::buildConstraints() {
    // This height plus the medium inset above and below equals the frame height given to the
    // footer in buildScreen. Change them together, or the constraints conflict with the frame
    // before the first sizing.
    PlinthUI::constrain(cancelAppointmentButton_, PlinthUI::DimensionAnchor::heightAnchor,
                        Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall);
    PlinthUI::constrainEdges(
        cancelAppointmentButton_, NSDirectionalRectEdge::all(), nullptr, NSLayoutRelation::equal,
        PlinthUI::DirectionalInsets::topAndBottom(
            Spacing::Vertical::medium, Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall));
    PlinthUI::constrainEdges(mainView_);
    PlinthUI::constrainCenter(activityIndicator_);
    PlinthUI::constrainEdges(tableView_);
}

void VTAppointmentDetailsViewController::additionalSetup() {
    showStandardNavigationBar(*this);
    tableView_->setTableHeaderView(tableHeaderView_);
    tableView_->setTableFooterView(tableFooterView_);
}

void VTAppointmentDetailsViewController::registerCells() {
    // Has to happen before the table asks for its first row, because cellForRowAt dequeues this
    // cell type.
    registerCell<VTAppointmentDetailsTableViewCell>(*tableView_);
}

void VTAppointmentDetailsViewController::setupAutomationIdentifiers() {
    cancelAppointmentButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::cancelAppointmentButton));
}

void VTAppointmentDetailsViewController::setupForVoiceover() {
    cancelAppointmentButton_->setAccessibilityHint(
        localized(VTAppointmentDetailsAccessibility::cancelAppointmentAH));
}

// The screen does not know where back leads; the coordinator decides from the entry point it was
// started with.
void VTAppointmentDetailsViewController::backButtonAction(UIBarButtonItem& /*sender*/) {
    coordinator_->popViewController();
}

void VTAppointmentDetailsViewController::serviceStarted() {
    // Hides the table with its header and footer, so no old values or buttons can be seen or
    // tapped during a load.
    mainView_->setHidden(true);
    activityIndicator_->setHidden(false);
    activityIndicator_->startAnimating();
}

void VTAppointmentDetailsViewController::serviceEnded() {
    // Called on the main queue with the loaded values in place.
    showLoaded();
}

// The spinner stops first, then the header texts, button states and rows are refreshed, and the
// page is revealed last, so that half-updated content is not shown.
void VTAppointmentDetailsViewController::showLoaded() {
    activityIndicator_->stopAnimating();
    tableHeaderView_->configureView(viewModel_->serviceType(), viewModel_->dateTime());
    // Asked of the model after each load, so a reload can switch either button off again as well
    // as on.
    cancelAppointmentButton_->setEnabled(viewModel_->canCancel());
    tableHeaderView_->addToCalendarButton()->setEnabled(viewModel_->canAddToCalendar());
    tableView_->reloadData();
    // The header's new texts may need another height, so header and footer are measured again
    // after the texts are set and before the page appears.
    layoutTableHeaderView(*tableView_);
    layoutTableFooterView(*tableView_);
    mainView_->setHidden(false);
}

void VTAppointmentDetailsViewController::showServiceError() {
    // On a later turn: a load that fails as the screen opens is told once the screen is shown.
    std::weak_ptr<VTAppointmentDetailsViewController> weak = sharedSelf();
    // The block holds the screen weakly: if the user has left before it runs, the lock fails and
    // no alert is shown.
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            VTAlertController::showLoadFailure(self);
    });
}

void VTAppointmentDetailsViewController::noNetworkAvailable() {
    Foundation::debugPrint({"No network available"});
    // Nothing could be loaded: the page says so rather than showing buttons that do nothing.
    showServiceError();
}

void VTAppointmentDetailsViewController::networkAvailable() {
    // Asks for the load again without looking at whether an earlier one succeeded.
    viewModel_->fetchAppointmentDetailsData();
}

void VTAppointmentDetailsViewController::navigateToEventEditVC() {
    auto editor = UIKit::make<EventKitUI::EKEventEditViewController>();
    // Store and event come from the same calendar manager, because an EventKit event belongs to
    // the store it was created with and has to be edited against that store.
    editor->setEventStore(VTEventCalendarManager::shared().store());
    editor->setEvent(VTEventCalendarManager::shared().newEvent());
    editor->setEditViewDelegate(sharedSelf());
    coordinator_->presentEventEdit(editor);
}

void VTAppointmentDetailsViewController::navigateToGetDirectionsFor(const Foundation::URL& url) {
    UIApplication::shared().open(url);
}

void VTAppointmentDetailsViewController::navigateToMakeCallFor(const std::string& number) {
    callNumber(UIApplication::shared(), number);
}

void VTAppointmentDetailsViewController::didSelectAddToCalendar() {
    viewModel_->tapOnAddToCalendar();
}

void VTAppointmentDetailsViewController::eventEditViewController(
    const std::shared_ptr<EventKitUI::EKEventEditViewController>& controller,
    EventKitUI::EKEventEditViewAction /*action*/) {
    // The editor does not close itself, so it is dismissed here whatever the user did: saved,
    // cancelled or deleted.
    controller->dismiss(true);
}

void VTAppointmentDetailsViewController::cancelAppointmentButtonAction() {
    // Checked again at the tap, because the button's state is only refreshed in showLoaded while
    // the model may have changed since.
    if (!viewModel_->canCancel())
        return;
    coordinator_->navigateToAppointmentCancel(viewModel_->appointmentID(), viewModel_->resource());
}

std::int64_t VTAppointmentDetailsViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                                       std::int64_t /*section*/) {
    // The section is ignored: the same count would be given for each one, so this screen relies on
    // the table having a single section.
    return viewModel_->numberOfRowsInSections();
}

std::shared_ptr<UITableViewCell>
VTAppointmentDetailsViewController::cellForRowAt(UITableView& tableView,
                                                 const Foundation::IndexPath& indexPath) {
    // A row number without an entry in the model's rows gives null and an empty cell, so a table
    // that is briefly out of step with the model does not read past the end.
    const auto* row = elementAt(viewModel_->rows(), indexPath.row());
    if (!row)
        return emptyCell();
    auto cell = dequeueReusableCell<VTAppointmentDetailsTableViewCell>(tableView, indexPath);
    // Set before configureCell, which picks the VoiceOver label and hint by it; a reused cell
    // would otherwise speak for the row it showed before.
    cell->rowType = *row;
    cell->configureCell(viewModel_->dataForRowAt(indexPath));
    return cell;
}

void VTAppointmentDetailsViewController::didSelectRowAt(UITableView& /*tableView*/,
                                                        const Foundation::IndexPath& indexPath) {
    // The model decides what a tap on the row does; opening a link or starting a call returns here
    // through the navigateTo methods.
    viewModel_->didSelectAt(indexPath);
}

} // namespace VantraCore

/*
 * Shows the cancellation form: a table of sections, a cancel button below it and a spinner. The
 * view model owns the data, and this class passes taps, row choices and edited comments to it and
 * asks it for each count, title and tick. The view model answers through the view behaviour
 * methods, which reload the table, toggle the busy state or move on. All navigation goes through
 * the coordinator. The views are made in viewDidLoad(), so those methods must not be called
 * earlier.
 */
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelViewController.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/Cells/VTAppointmentCancelTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/Views/VTAppointmentCancelHeaderView.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/Views/VTAppointmentCancelHeaderViewData.h"
#include "VantraCore/Modules/Appointments/Common/VTAppointmentScreenSetup.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Modules/Common/Views/SecondaryButton.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"

using namespace UIKit;

namespace VantraCore {

namespace {
enum class AutomationControl { headerTitleLabel, cancelAppointmentButton, rescheduleButton };
} // namespace

// The specialisation has to stand in VantraCore itself, not in the unnamed namespace, which does
// not enclose the primary template.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::headerTitleLabel, "headerTitleLabel"},
        {AutomationControl::cancelAppointmentButton, "cancelAppointmentButton"},
        {AutomationControl::rescheduleButton, "rescheduleButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

namespace {
// Used by the heading and the buttons, so both keep the same side margins.
constexpr CGFloat sideInset = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
} // namespace

VTAppointmentCancelViewController::VTAppointmentCancelViewController(
    std::shared_ptr<VTAppointmentCancelViewModel> viewModel,
    std::shared_ptr<VTAppointmentCancelCoordinator> coordinator)
    : bottomStackView_(
          IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                       UIStackView::Alignment::fill, Spacing::Vertical::mediumSmall)),
      viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)) {
    // The tab bar controller lays its bar out from this, so the bar stays away for as long as
    // the form is on the stack (the bar would otherwise cover the cancel button).
    setHidesBottomBarWhenPushed(true);
}

// Typed for the button targets and delegates that need this class. It can't be used in the
// constructor, where no shared pointer owns the object yet.
std::shared_ptr<VTAppointmentCancelViewController> VTAppointmentCancelViewController::sharedSelf() {
    return std::static_pointer_cast<VTAppointmentCancelViewController>(sharedFromThis());
}

void VTAppointmentCancelViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    buildScreen();
    // Last, because the fetch can call serviceStarted() and reloadData(), which use the views
    // built above.
    viewModel_->fetchReasonForCancelData();
}

void VTAppointmentCancelViewController::viewWillAppear(bool animated) {
    VTBaseViewController::viewWillAppear(animated);
    // Repeated at every appearance, so it also runs when the user comes back from a screen pushed
    // over the form.
    setTabBarHidden(*this, true);
}

void VTAppointmentCancelViewController::viewDidLayoutSubviews() {
    VTBaseViewController::viewDidLayoutSubviews();
    // A table's header view is sized by its frame, not by the table's constraints, so its height
    // is worked out again whenever the layout, and perhaps the width, has changed.
    layoutTableHeaderView(*tableView_);
}

// Makes the views first, then runs the setup steps in a fixed order: hierarchy before constraints,
// since constraints need a common ancestor, and the header, cells and accessibility once the views
// exist.
void VTAppointmentCancelViewController::buildScreen() {
    tableView_ = makeAppointmentTable(sharedSelf());
    // Keeps footers from adding space between the sections.
    tableView_->setSectionFooterHeight(0);
    tableHeaderView_ = IOComponent::createView();
    headerTitleLabel_ = IOComponent::createLabel(VantraTypography::header2(),
                                                 localized(VTAppointmentCancelConstants::vcTitle));
    cancelAppointmentButton_ = UIKit::make<PrimaryButton>(PrimaryButtonType::large);
    cancelAppointmentButton_->setButtonData(
        PrimaryButton::PrimaryButtonData{localized(VTAppointmentCancelConstants::cancelAppointment)});
    cancelAppointmentButton_->addTarget(sharedSelf(),
                                        &VTAppointmentCancelViewController::cancelAppointmentButtonAction,
                                        UIControl::Event::touchUpInside);
    rescheduleButton_ = UIKit::make<SecondaryButton>(SecondaryButtonType::large);
    rescheduleButton_->setButtonData(
        SecondaryButton::SecondaryButtonData{localized(VTAppointmentCancelConstants::reschedule)});
    rescheduleButton_->addTarget(sharedSelf(), &VTAppointmentCancelViewController::rescheduleButtonAction,
                                 UIControl::Event::touchUpInside);
    // A stack view gives a hidden arranged view no room and no spacing, so the stack is just as
    // tall as the cancel button and the table reaches down to it.
    rescheduleButton_->setHidden(true);
    activityIndicator_ =
        IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large, VantraColor::primary());
    // Lets stopAnimating() in serviceEnded() also hide the spinner, with no separate call.
    activityIndicator_->setHidesWhenStopped(true);
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
    registerCells();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void VTAppointmentCancelViewController::buildHeirarchy() {
    tableHeaderView_->addSubview(headerTitleLabel_);
    bottomStackView_->addArrangedSubview(cancelAppointmentButton_);
    bottomStackView_->addArrangedSubview(rescheduleButton_);
    view()->addSubview(tableView_);
    view()->addSubview(bottomStackView_);
    // Added last so that the spinner is drawn over the table and the buttons.
    view()->addSubview(activityIndicator_);
}

void VTAppointmentCancelViewController::buildConstraints() {
    // Pinned on all four edges, so the header's height comes from the label's text plus the top
    // and bottom insets. A longer translation that wraps makes the header taller.
    PlinthUI::constrainEdges(headerTitleLabel_, NSDirectionalRectEdge::all(), nullptr,
                             NSLayoutRelation::equal,
                             {Spacing::Vertical::extraLarge - Spacing::Vertical::extraExtraSmall, sideInset,
                              2 * Spacing::Vertical::large, sideInset});
    // The cast gives both buttons one type, which the braced list needs for the loop.
    for (const auto& button : {std::static_pointer_cast<UIView>(cancelAppointmentButton_),
                               std::static_pointer_cast<UIView>(rescheduleButton_)})
        PlinthUI::constrain(button, PlinthUI::DimensionAnchor::heightAnchor,
                            Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall);
    PlinthUI::constrainEdges(tableView_, PlinthUI::EdgeSets::notBottom());
    // The table ends where the button stack begins, so the buttons do not cover its rows.
    PlinthUI::constrain(tableView_, PlinthUI::YAxisAnchor::bottomAnchor, bottomStackView_->topAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::none);
    // The 0 for the top has no effect, since notTop() leaves that edge out; the stack grows
    // upwards from the bottom.
    PlinthUI::constrainEdges(bottomStackView_, PlinthUI::EdgeSets::notTop(), nullptr, NSLayoutRelation::equal,
                             {0, sideInset, 2 * Spacing::Vertical::large, sideInset});
    PlinthUI::constrainCenter(activityIndicator_);
}

void VTAppointmentCancelViewController::additionalSetup() {
    // Reuses the button's text with each word capitalised: "Cancel appointment" becomes "Cancel
    // Appointment".
    setTitle(Foundation::String::capitalized(localized(VTAppointmentCancelConstants::cancelAppointment)));
    showStandardNavigationBar(*this);
    // The header gets its real height later, from layoutTableHeaderView().
    tableView_->setTableHeaderView(tableHeaderView_);
}

// Must run before the table first asks for a cell or a header, as both are dequeued by type.
void VTAppointmentCancelViewController::registerCells() {
    registerCell<VTAppointmentCancelTableViewCell>(*tableView_);
    registerHeaderFooterView<VTAppointmentCancelHeaderView>(*tableView_);
}

void VTAppointmentCancelViewController::setupAutomationIdentifiers() {
    headerTitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::headerTitleLabel));
    cancelAppointmentButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::cancelAppointmentButton));
    rescheduleButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::rescheduleButton));
}

// Hints are localised because VoiceOver speaks them, while the identifiers above stay the same in
// every language.
void VTAppointmentCancelViewController::setupForVoiceover() {
    cancelAppointmentButton_->setAccessibilityHint(
        localized(VTAppointmentCancelAccessibility::cancelAppointmentAH));
    rescheduleButton_->setAccessibilityHint(localized(VTAppointmentCancelAccessibility::rescheduleAH));
}

void VTAppointmentCancelViewController::backButtonAction(UIBarButtonItem& /*sender*/) {
    coordinator_->popViewController();
}

void VTAppointmentCancelViewController::serviceStarted() {
    activityIndicator_->startAnimating();
    // Stops a second tap from asking for another cancellation while the first call is under way.
    cancelAppointmentButton_->setEnabled(false);
}

// Starts are not counted, so one call here ends the busy state however often serviceStarted() was
// called.
void VTAppointmentCancelViewController::serviceEnded() {
    activityIndicator_->stopAnimating();
    cancelAppointmentButton_->setEnabled(true);
}

void VTAppointmentCancelViewController::reloadData() {
    tableView_->reloadData();
    // Sizes the header again straight after the reload, without waiting for the next layout pass.
    layoutTableHeaderView(*tableView_);
}

void VTAppointmentCancelViewController::cancelAppointmentSuccess() {
    coordinator_->navigateToAppointmentCancelSuccess();
}

void VTAppointmentCancelViewController::showError(const std::exception& error) {
    VTAlertController::showAlert(sharedSelf(), error);
}

// Opens the editor with the comment held by the view model. This screen is the delegate, so the
// edited text returns through didUpdate() and goes back to the view model.
void VTAppointmentCancelViewController::navigateToCommentsViewController() {
    coordinator_->navigateToComments(sharedSelf(), viewModel_->commentsForCancel());
}

void VTAppointmentCancelViewController::didTapHeaderView(std::int64_t index) {
    viewModel_->tapOnSectionHeaderView(index);
}

// nullopt is passed on unchanged, so the view model decides what a missing comment means.
void VTAppointmentCancelViewController::didUpdate(const std::optional<std::string>& text) {
    viewModel_->update(text);
}

void VTAppointmentCancelViewController::cancelAppointmentButtonAction() {
    viewModel_->cancelAppointment();
}

// Both counts are read from the view model on each request. It must therefore change its data
// first and then call reloadData(), or the table's idea of the rows no longer matches.
std::int64_t VTAppointmentCancelViewController::numberOfSections(UITableView& /*tableView*/) {
    return viewModel_->numberOfSections();
}

std::int64_t VTAppointmentCancelViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                                      std::int64_t section) {
    return viewModel_->numberOfRowsInSections(section);
}

std::shared_ptr<UITableViewCell>
VTAppointmentCancelViewController::cellForRowAt(UITableView& tableView,
                                                const Foundation::IndexPath& indexPath) {
    // Checked before the title is read, so a request for a row that is no longer there gets an
    // empty cell. If a section now has two rows, rows 0 and 1 are filled from the view model and
    // row 2 is not looked up.
    if (indexPath.row() >= viewModel_->numberOfRowsInSections(indexPath.section()))
        return emptyCell();
    auto cell = dequeueReusableCell<VTAppointmentCancelTableViewCell>(tableView, indexPath);
    // The tick is read from the view model each time, so a reused cell shows the state of its new
    // row.
    cell->configureCell(viewModel_->titleForRowAt(indexPath), viewModel_->isSelectedForRowAt(indexPath));
    return cell;
}

std::shared_ptr<UIView> VTAppointmentCancelViewController::viewForHeaderInSection(UITableView& tableView,
                                                                                  std::int64_t section) {
    auto data = viewModel_->dataForHeaderIn(section);
    // A section without header data gets no header view.
    if (!data)
        return nullptr;
    auto header = dequeueReusableHeaderFooterView<VTAppointmentCancelHeaderView>(tableView);
    // Delegate, tag and content are set on each request, because a dequeued header may have served
    // another section before. The tag holds the section number.
    header->setDelegate(sharedSelf());
    header->contentView()->setTag(static_cast<int>(section));
    header->configure(*data);
    return header;
}

void VTAppointmentCancelViewController::didSelectRowAt(UITableView& /*tableView*/,
                                                       const Foundation::IndexPath& indexPath) {
    // Nothing is redrawn here. The tick moves when the table next asks for its cells, as after
    // reloadData().
    viewModel_->didSelectAt(indexPath);
}

} // namespace VantraCore

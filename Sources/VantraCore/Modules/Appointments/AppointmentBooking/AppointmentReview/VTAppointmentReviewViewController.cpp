/*
 * Shows the booking for a last check and sends it off. A tap on the schedule button goes to the
 * view model, which answers through serviceStarted() and serviceEnded(); these lock and unlock the
 * screen and tell the delegate of the booking's progress and success. Rows take their content from
 * the view model, and a tap leads back a step or to the notes editor, unless a booking is running.
 * Views are created on first use, and viewDidLoad() assembles them in a fixed order.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewViewController.h"

#include "Foundation/DispatchQueue.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewAccessibility.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTReviewAppointmentFooterView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTReviewAppointmentHeaderView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTReviewAppointmentDelegate.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include <stdexcept>

using namespace UIKit;

namespace VantraCore {

namespace {
enum class AutomationControl { scheduleAppointmentButton };
} // namespace

// Specialized outside the unnamed namespace, because a template can only be specialized in a
// namespace that encloses it.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::scheduleAppointmentButton, "scheduleAppointmentButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

VTAppointmentReviewViewController::VTAppointmentReviewViewController(
    std::shared_ptr<VTAppointmentReviewViewModel> viewModel,
    std::shared_ptr<VTAppointmentReviewCoordinator> coordinator,
    const std::shared_ptr<VTReviewAppointmentDelegate>& delegate)
    : viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)), delegate_(delegate),
      tableHeaderView_(make<VTReviewAppointmentHeaderView>()) {}

// Works only once a shared_ptr owns the controller, so it must not be called from the constructor.
// That is why the schedule button, whose target is this object, is created later.
std::shared_ptr<VTAppointmentReviewViewController> VTAppointmentReviewViewController::sharedSelf() {
    return std::static_pointer_cast<VTAppointmentReviewViewController>(sharedFromThis());
}

// Created on the first call and kept, so later calls return the same table.
const std::shared_ptr<UITableView>& VTAppointmentReviewViewController::tableView() {
    if (!tableView_)
        tableView_ = IOComponent::createTableView(UITableView::Style::grouped, UIColor::white(),
                                                  Spacing::Vertical::extraExtraExtraLarge,
                                                  UITableView::automaticDimension);
    return tableView_;
}

const std::shared_ptr<UIActivityIndicatorView>& VTAppointmentReviewViewController::activityIndicator() {
    if (!activityIndicator_)
        activityIndicator_ = IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large,
                                                                  VantraColor::primary());
    return activityIndicator_;
}

const std::shared_ptr<PrimaryButton>& VTAppointmentReviewViewController::scheduleButton() {
    if (!scheduleButton_) {
        scheduleButton_ = make<PrimaryButton>(PrimaryButtonType::large);
        scheduleButton_->setTitle(localized(VTAppointmentReviewConstants::scheduleAppointment),
                                  UIControl::State::normal);
        scheduleButton_->addTarget(sharedSelf(), &VTAppointmentReviewViewController::didSelectScehduleButton,
                                   UIControl::Event::touchUpInside);
    }
    return scheduleButton_;
}

// The views must be in the hierarchy before they are constrained, since constraints between two
// views need a common ancestor. The later steps only configure views that are already in place.
void VTAppointmentReviewViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void VTAppointmentReviewViewController::buildHeirarchy() {
    view()->addSubview(tableView());
    view()->addSubview(scheduleButton());
    // Added last, so the spinner is drawn above the table and the button.
    view()->addSubview(activityIndicator());
}

void VTAppointmentReviewViewController::buildConstraints() {
    PlinthUI::constrainEdges(tableView(), PlinthUI::EdgeSets::notBottom(), view());
    // The table has no bottom constraint of its own. The button has a fixed height and is pinned
    // to the safe area, so linking its top to the table's bottom gives the table the remaining
    // height.
    PlinthUI::constrainBelow(scheduleButton(), tableView(), NSLayoutRelation::equal,
                             Spacing::Vertical::medium);
    PlinthUI::constrainEdges(scheduleButton(), PlinthUI::EdgeSets::horizontal(), view(),
                             NSLayoutRelation::equal,
                             {0, Spacing::Horizontal::medium, 0, Spacing::Horizontal::medium});
    PlinthUI::constrain(scheduleButton(), PlinthUI::YAxisAnchor::bottomAnchor,
                        view()->safeAreaLayoutGuide()->bottomAnchor(), NSLayoutRelation::equal,
                        -Spacing::Vertical::medium);
    PlinthUI::constrain(scheduleButton(), PlinthUI::DimensionAnchor::heightAnchor,
                        Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall);
    PlinthUI::constrainCenter(activityIndicator());
}

void VTAppointmentReviewViewController::additionalSetup() {
    view()->setBackgroundColor(VantraColor::white());
    tableView()->setDataSource(sharedSelf());
    tableView()->setDelegate(sharedSelf());
    tableView()->setTableHeaderView(tableHeaderView_);
    registerCell<VTAppointmentReviewTableViewCell>(*tableView());
    registerHeaderFooterView<VTReviewAppointmentFooterView>(*tableView());
    tableHeaderView_->config(localized(VTAppointmentReviewConstants::review), viewModel_->getSubtitleText());
}

void VTAppointmentReviewViewController::setupAutomationIdentifiers() {
    scheduleButton()->setAccessibilityIdentifier(
        accessibilityIdentifier(AutomationControl::scheduleAppointmentButton));
}

void VTAppointmentReviewViewController::setupForVoiceover() {
    scheduleButton()->setAccessibilityHint(localized(VTAppointmentReviewAccessibility::scheduleButtonAH));
}

// UIKit does not size a table header view from its constraints by itself, so the header is laid
// out again after each layout pass, for instance when the width changes.
void VTAppointmentReviewViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    layoutTableHeaderView(*tableView());
}

void VTAppointmentReviewViewController::didSelectScehduleButton(UIButton* /*sender*/) {
    viewModel_->bookAppointment();
}

// The one place that switches the busy state, so button, spinner and delegate stay in step. Each
// true has to be followed by a false, or the button stays disabled; after a failed booking the
// false is what allows another try.
void VTAppointmentReviewViewController::setBooking(bool booking) {
    scheduleButton()->setEnabled(!booking);
    if (booking)
        activityIndicator()->startAnimating();
    else
        activityIndicator()->stopAnimating();
    if (auto delegate = delegate_.lock())
        delegate->bookingInProgress(booking);
}

void VTAppointmentReviewViewController::serviceStarted() {
    // At once, not on a later turn: a second tap in between must find the button off.
    setBooking(true);
}

void VTAppointmentReviewViewController::serviceEnded() {
    // Captured strongly, unlike in reloadUI(): the outcome must still reach the delegate if the
    // screen is let go before the block runs. The reference ends with the block.
    auto self = sharedSelf();
    Foundation::DispatchQueue::main().async([self] {
        // Unlocking comes first, so the delegate hears that the booking is no longer in progress
        // before it hears of the success, and an alert appears over a screen that can be used
        // again.
        self->setBooking(false);
        // Success is judged only by whether the view model now holds an appointment. The exception
        // below is not thrown; it just carries the alert's message.
        if (!self->viewModel_->appointment()) {
            VTAlertController::showAlert(self, std::runtime_error("The appointment could not be booked."));
            return;
        }
        if (auto delegate = self->delegate_.lock())
            delegate->appointmentBooked(self->viewModel_->appointmentId());
    });
}

void VTAppointmentReviewViewController::reloadUI() {
    // A reload is pointless once the screen is gone, so a pending one does not keep it alive.
    std::weak_ptr<VTAppointmentReviewViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) {
            self->tableView()->reloadData();
            layoutTableHeaderView(*self->tableView());
        }
    });
}

// The state is kept here and not just in the switch, because the table may ask for the footer
// again, and viewForFooterInSection() then restores it.
void VTAppointmentReviewViewController::didToggleSwitch(UISwitch& toggleSwitch) {
    sendMyMedicalRecords_ = toggleSwitch.isOn();
}

void VTAppointmentReviewViewController::didUpdate(const std::optional<std::string>& text) {
    viewModel_->update(text);
}

std::int64_t VTAppointmentReviewViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                                      std::int64_t /*section*/) {
    return viewModel_->numberOfRowsSections();
}

std::shared_ptr<UITableViewCell>
VTAppointmentReviewViewController::cellForRowAt(UITableView& tableView,
                                                const Foundation::IndexPath& indexPath) {
    auto cell = dequeueReusableCell<VTAppointmentReviewTableViewCell>(tableView, indexPath);
    const auto type = commentsCellType(indexPath.row());
    // Has to be set before configureCell(), which chooses the VoiceOver elements by it. A reused
    // cell would otherwise be set up as its former kind of row.
    cell->rowType = type;
    if (type)
        cell->configureCell(viewModel_->rowDataFor(*type));
    // The controller holds the table and the table its cells, so a strong capture here would close
    // a cycle. The callback is assigned on every dequeue, replacing the one a reused cell brings
    // along.
    std::weak_ptr<VTAppointmentReviewViewController> weak = sharedSelf();
    cell->rowButtonActionCallback = [weak] {
        auto self = weak.lock();
        // Checked at the tap, not when the cell is made: the table stays active during a booking,
        // and stepping back then would leave the step with a request still running.
        if (!self || self->viewModel_->isBooking())
            return;
        if (auto delegate = self->delegate_.lock())
            delegate->stepBack();
    };
    return cell;
}

void VTAppointmentReviewViewController::didSelectRowAt(UITableView& /*tableView*/,
                                                       const Foundation::IndexPath& indexPath) {
    // A row without a type compares unequal to notes and is ignored, as are the other kinds. The
    // note is read at the tap, so the editor opens with the latest text.
    if (commentsCellType(indexPath.row()) == VTCommentsCellType::notes && !viewModel_->isBooking())
        coordinator_->navigateToNotesViewController(sharedSelf(), viewModel_->note());
}

std::shared_ptr<UIView> VTAppointmentReviewViewController::viewForFooterInSection(UITableView& tableView,
                                                                                  std::int64_t /*section*/) {
    auto footer = dequeueReusableHeaderFooterView<VTReviewAppointmentFooterView>(tableView);
    // The stored choice is handed over each time, so a new or reused footer shows the switch as
    // the patient left it.
    footer->configData(sharedSelf(), sendMyMedicalRecords_);
    return footer;
}

} // namespace VantraCore

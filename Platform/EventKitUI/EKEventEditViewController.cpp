/*
 * Builds the editor's controls in code, fills them from the event and the store, and turns the two
 * buttons into a saved or canceled report to the delegate. The store, and the event if there is
 * one, should be set before the view loads, since loading creates a missing event from the store.
 * Typed text lives only in the text fields until Add copies it into the event and saves. Values
 * flow to the screen through showValues and back through addTapped.
 */
#include "EventKitUI/EKEventEditViewController.h"

#include "EventKit/EKEvent.h"
#include "EventKit/EKEventStore.h"

#include "Foundation/DateFormatter.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextField.h"

using namespace EventKit;
using namespace UIKit;

namespace EventKitUI {

namespace {

// Zero lines means no limit in UIKit, so long text wraps instead of being cut off.
std::shared_ptr<UILabel> label(const std::string& text, bool secondary = false) {
    auto view = make<UILabel>();
    view->setText(text);
    view->setNumberOfLines(0);
    if (secondary)
        view->setTextColor(UIColor::secondaryLabel());
    return view;
}

std::shared_ptr<UIButton> barButton(const std::string& title, const char* identifier) {
    auto button = make<UIButton>(UIButton::ButtonType::system);
    button->setTitle(title, UIControl::State::normal);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

// A missing date gives empty text, so an event without a start or end shows a blank row.
std::string dateText(const std::optional<Foundation::Date>& date) {
    if (!date)
        return "";
    Foundation::DateFormatter formatter;
    formatter.setDateStyle(Foundation::DateFormatter::Style::medium);
    formatter.setTimeStyle(Foundation::DateFormatter::Style::short_);
    return formatter.string(*date);
}

} // namespace

// Gives the button targets and the delegate an owning pointer of this class. The cast is unchecked
// and holds because the object is itself an EKEventEditViewController.
std::shared_ptr<EKEventEditViewController> EKEventEditViewController::sharedSelf() {
    return std::static_pointer_cast<EKEventEditViewController>(sharedFromThis());
}

// Before the view loads the fields are still null, so the event is only stored and viewDidLoad
// shows it. After that the fields are refilled at once, which replaces any text typed so far.
void EKEventEditViewController::setEvent(std::shared_ptr<EKEvent> event) {
    event_ = std::move(event);
    if (isViewLoaded())
        showValues();
}

void EKEventEditViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // An event set by the caller is kept. Without an event and a store the form stays blank and
    // Add does nothing.
    if (!event_ && eventStore_)
        event_ = EKEvent::make(eventStore_);
    view()->setBackgroundColor(UIColor::systemBackground());

    auto cancel = barButton("Cancel", cancelButtonIdentifier);
    cancel->addTarget(sharedSelf(), &EKEventEditViewController::cancelTapped,
                      UIControl::Event::touchUpInside);
    auto add = barButton("Add", addButtonIdentifier);
    add->addTarget(sharedSelf(), &EKEventEditViewController::addTapped, UIControl::Event::touchUpInside);
    auto heading = label("New Event");
    heading->setTextAlignment(NSTextAlignment::center);
    auto bar = make<UIStackView>(std::vector<std::shared_ptr<UIView>>{cancel, heading, add});
    bar->setAxis(NSLayoutConstraintAxis::horizontal);
    bar->setDistribution(UIStackView::Distribution::equalSpacing);
    bar->setAlignment(UIStackView::Alignment::center);

    titleField_ = make<UITextField>();
    titleField_->setPlaceholder("Title");
    titleField_->setAccessibilityIdentifier(titleFieldIdentifier);
    locationField_ = make<UITextField>();
    locationField_->setPlaceholder("Location");
    locationField_->setAccessibilityIdentifier(locationFieldIdentifier);
    startLabel_ = label("");
    endLabel_ = label("");
    calendarLabel_ = label("");
    auto form = make<UIStackView>(std::vector<std::shared_ptr<UIView>>{
        titleField_, locationField_, label("Starts", true), startLabel_, label("Ends", true), endLabel_,
        label("Calendar", true), calendarLabel_});
    form->setAxis(NSLayoutConstraintAxis::vertical);
    form->setSpacing(12);

    // The casts give both stacks one pointer type, which the braced list needs. The autoresizing
    // mask must be off or its own constraints would clash with those below, and both stacks must
    // be in the view before constraints tie them to its guide.
    for (const auto& part : {std::static_pointer_cast<UIView>(bar), std::static_pointer_cast<UIView>(form)}) {
        part->setTranslatesAutoresizingMaskIntoConstraints(false);
        view()->addSubview(part);
    }
    const auto& guide = view()->safeAreaLayoutGuide();
    // The form starts 68 points below the top of the safe area: 8 above the bar, 44 for the bar
    // and 16 between them. The form has no bottom constraint, so its content sets its height.
    NSLayoutConstraint::activate({
        bar->topAnchor().constraintEqualTo(guide->topAnchor(), 8),
        bar->leadingAnchor().constraintEqualTo(guide->leadingAnchor(), 16),
        bar->trailingAnchor().constraintEqualTo(guide->trailingAnchor(), -16),
        bar->heightAnchor().constraintEqualToConstant(44),
        form->topAnchor().constraintEqualTo(bar->bottomAnchor(), 16),
        form->leadingAnchor().constraintEqualTo(guide->leadingAnchor(), 16),
        form->trailingAnchor().constraintEqualTo(guide->trailingAnchor(), -16),
    });
    // Comes last because showValues uses the fields and labels created above without checking them
    // for null.
    showValues();
}

// Overwrites every shown value from the event, with blanks when there is none. Must not run before
// viewDidLoad has made the controls.
void EKEventEditViewController::showValues() {
    const auto calendar = eventStore_ ? eventStore_->defaultCalendarForNewEvents() : nullptr;
    titleField_->setText(event_ ? event_->title() : std::nullopt);
    locationField_->setText(event_ ? event_->location() : std::nullopt);
    startLabel_->setText(dateText(event_ ? event_->startDate() : std::nullopt));
    endLabel_->setText(dateText(event_ ? event_->endDate() : std::nullopt));
    // The event's own calendar wins, then the store's default for new events; with neither, the
    // row is blank.
    const auto& chosen = event_ && event_->calendar() ? event_->calendar() : calendar;
    calendarLabel_->setText(chosen ? chosen->title() : "");
}

// The event needs no undoing here, as typed text is copied into it only by addTapped.
void EKEventEditViewController::cancelTapped() {
    report(EKEventEditViewAction::canceled);
}

void EKEventEditViewController::addTapped() {
    if (!event_ || !eventStore_)
        return;
    // Only title and location are taken from the screen; the dates and calendar are display only.
    // The copy is made before the save, so after a refused save the event already holds the typed
    // text and a second Add tries again with the current fields.
    event_->setTitle(titleField_->text());
    event_->setLocation(locationField_->text());
    try {
        eventStore_->save(event_, EKSpan::thisEvent);
    } catch (const Error& error) {
        // Nothing was written; the editor stays open with what was typed.
        auto alert =
            UIAlertController::make("Cannot Save Event", error.what(), UIAlertController::Style::alert);
        alert->addAction(UIAlertAction::make("OK", UIAlertAction::Style::cancel));
        present(alert, true);
        // Returning here skips the saved report, so the delegate is not told to close the screen.
        return;
    }
    report(EKEventEditViewAction::saved);
}

// The delegate is held weakly, so the lock keeps it alive for the length of the call; if it is
// already gone, the report is dropped.
void EKEventEditViewController::report(EKEventEditViewAction action) {
    if (auto delegate = editViewDelegate_.lock())
        delegate->eventEditViewController(sharedSelf(), action);
}

} // namespace EventKitUI

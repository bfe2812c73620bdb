#pragma once
// The event editor screen: a bar with Cancel and Add over the event's title and location (both
// editable), its start and end and the calendar it goes into. Add saves the event through its
// store and reports `saved`; Cancel reports `canceled` and saves nothing. A save the store refuses
// (no access, dates out of order) is shown as an alert and the editor stays open with the event
// as typed. The editor never dismisses itself: its delegate does.

#include "EventKitUI/EKEventEditViewDelegate.h"

#include "UIKit/UIViewController.h"

#include <memory>

namespace UIKit {
class UIButton;
class UILabel;
class UITextField;
} // namespace UIKit

namespace EventKit {
class EKEvent;
class EKEventStore;
} // namespace EventKit

namespace EventKitUI {

using EventKit::EKEvent;
using EventKit::EKEventStore;

class EKEventEditViewController : public UIKit::UIViewController {
public:
    EKEventEditViewController() = default;

    const std::shared_ptr<EKEventStore>& eventStore() const { return eventStore_; }
    void setEventStore(std::shared_ptr<EKEventStore> store) { eventStore_ = std::move(store); }
    // The event shown; a new one of the store when none is set before the view loads.
    const std::shared_ptr<EKEvent>& event() const { return event_; }
    void setEvent(std::shared_ptr<EKEvent> event);
    std::shared_ptr<EKEventEditViewDelegate> editViewDelegate() const { return editViewDelegate_.lock(); }
    void setEditViewDelegate(const std::shared_ptr<EKEventEditViewDelegate>& delegate) {
        editViewDelegate_ = delegate;
    }

    void viewDidLoad() override;

    // Accessibility identifiers of the controls.
    static constexpr const char* cancelButtonIdentifier = "eventEditCancelButton";
    static constexpr const char* addButtonIdentifier = "eventEditAddButton";
    static constexpr const char* titleFieldIdentifier = "eventEditTitleField";
    static constexpr const char* locationFieldIdentifier = "eventEditLocationField";

private:
    std::shared_ptr<EKEventEditViewController> sharedSelf();
    void cancelTapped();
    void addTapped();
    void report(EKEventEditViewAction action);
    void showValues();

    std::shared_ptr<EKEventStore> eventStore_;
    std::shared_ptr<EKEvent> event_;
    std::weak_ptr<EKEventEditViewDelegate> editViewDelegate_;
    std::shared_ptr<UIKit::UITextField> titleField_;
    std::shared_ptr<UIKit::UITextField> locationField_;
    std::shared_ptr<UIKit::UILabel> startLabel_;
    std::shared_ptr<UIKit::UILabel> endLabel_;
    std::shared_ptr<UIKit::UILabel> calendarLabel_;
};

} // namespace EventKitUI

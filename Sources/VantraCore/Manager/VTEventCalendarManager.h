#pragma once
// The app's access to the device calendar: asks for access to events, and prepares a new,
// unsaved event for the system's event editor, which saves it through `store()` when the user
// confirms. One per process.

#include "VantraCore/Manager/VTNewEvent.h"

#include "EventKit/EKEvent.h"
#include "EventKit/EKEventStore.h"

#include <functional>
#include <memory>
#include <optional>

namespace VantraCore {

class VTEventCalendarManager {
public:
    using PermissionCompletion =
        std::function<void(bool granted, const std::optional<EventKit::Error>& error)>;

    // Made on first use, from any thread, with the device's event store.
    static VTEventCalendarManager& shared();

    const std::shared_ptr<EventKit::EKEventStore>& store() const { return store_; }
    // For tests: the app keeps the store it was made with.
    void setStore(std::shared_ptr<EventKit::EKEventStore> store) { store_ = std::move(store); }
    // The event last prepared by setNewEvent; none before the first call. Main thread only.
    const std::shared_ptr<EventKit::EKEvent>& newEvent() const { return newEvent_; }

    // Asks the store for access to events on every call (nothing is remembered here) and hands
    // its answer on, on the queue the store answers on (not the main queue). With access granted
    // the calendar file is read first: a damaged one (kept aside by the store) comes back as the
    // error, so the user hears of it before adding an event to what is now a new calendar.
    void fetchCalendarRequestPermission(PermissionCompletion completionHandler);
    // A new event of `store()` with the title, dates and location of `data`, exactly as given (an
    // end before the start too), replacing the one prepared before. Nothing is saved. Main thread.
    void setNewEvent(const VTNewEvent& data);

private:
    VTEventCalendarManager();

    std::shared_ptr<EventKit::EKEventStore> store_;
    std::shared_ptr<EventKit::EKEvent> newEvent_;
};

} // namespace VantraCore

#pragma once
// One calendar event. A new event has no calendar and no identifier until its store saves it;
// its values are kept as set (an end before the start too; saving checks them).

#include "EventKit/EKCalendar.h"

#include "Foundation/Date.h"

#include <memory>
#include <optional>
#include <string>

namespace EventKit {

class EKEventStore;

class EKEvent {
public:
    // `EKEvent(eventStore:)`.
    static std::shared_ptr<EKEvent> make(const std::shared_ptr<EKEventStore>& eventStore);
    explicit EKEvent(std::weak_ptr<EKEventStore> eventStore) : eventStore_(std::move(eventStore)) {}

    std::shared_ptr<EKEventStore> eventStore() const { return eventStore_.lock(); }

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::optional<Foundation::Date>& startDate() const { return startDate_; }
    void setStartDate(std::optional<Foundation::Date> date) { startDate_ = date; }
    const std::optional<Foundation::Date>& endDate() const { return endDate_; }
    void setEndDate(std::optional<Foundation::Date> date) { endDate_ = date; }
    const std::optional<std::string>& location() const { return location_; }
    void setLocation(std::optional<std::string> location) { location_ = std::move(location); }
    const std::optional<std::string>& notes() const { return notes_; }
    void setNotes(std::optional<std::string> notes) { notes_ = std::move(notes); }
    const std::shared_ptr<EKCalendar>& calendar() const { return calendar_; }
    void setCalendar(std::shared_ptr<EKCalendar> calendar) { calendar_ = std::move(calendar); }
    // The iCalendar UID; nullopt until saved.
    const std::optional<std::string>& eventIdentifier() const { return eventIdentifier_; }

private:
    friend class EKEventStore;

    std::weak_ptr<EKEventStore> eventStore_;
    std::optional<std::string> title_;
    std::optional<Foundation::Date> startDate_;
    std::optional<Foundation::Date> endDate_;
    std::optional<std::string> location_;
    std::optional<std::string> notes_;
    std::shared_ptr<EKCalendar> calendar_;
    std::optional<std::string> eventIdentifier_;
};

} // namespace EventKit

#pragma once
// The device calendar: access permission, one calendar, and events saved to an iCalendar file
// in the app's data folder ("Calendar.ics"). Safe from any thread; every operation reads the
// file afresh, so several stores in one process stay in step.
//
// Access: $VANTRA_CALENDAR_ACCESS "granted" or "denied" forces the answer (a device setting);
// otherwise ("ask", the default) a remembered answer is used, else the access prompt the UI
// installs asks the user, and the answer is remembered (in UserDefaults). Without a prompt the request is
// denied and nothing is remembered, so a later prompt can still ask.

#include "EventKit/EKAuthorizationStatus.h"
#include "EventKit/EKCalendar.h"
#include "EventKit/EKEntityType.h"
#include "EventKit/EKEvent.h"
#include "EventKit/EKPredicate.h"
#include "EventKit/EKSpan.h"
#include "EventKit/Error.h"
#include "EventKit/ICSCalendarFile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace EventKit {

class EKEventStore : public std::enable_shared_from_this<EKEventStore> {
public:
    using AccessCompletion = std::function<void(bool granted, const std::optional<Error>& error)>;
    // Asks the user; calls `answer` once with their choice (on any thread).
    using AccessPrompt = std::function<void(EKEntityType type, std::function<void(bool granted)> answer)>;

    // The store over the data folder's "Calendar.ics".
    static std::shared_ptr<EKEventStore> make();
    // A store over another file (tests).
    static std::shared_ptr<EKEventStore> make(std::filesystem::path file);
    explicit EKEventStore(std::filesystem::path file);
    virtual ~EKEventStore() = default;

    static EKAuthorizationStatus authorizationStatus(EKEntityType type);
    // Installed by the UI layer to answer "ask" with an alert; nullptr removes it.
    static void setAccessPrompt(AccessPrompt prompt);
    // Forgets remembered answers (the user resetting the app's privacy settings).
    static void resetAuthorization();

    // The completion runs on a background queue, never on the caller's stack.
    virtual void requestAccess(EKEntityType type, AccessCompletion completion);

    std::shared_ptr<EKCalendar> defaultCalendarForNewEvents() const { return calendar_; }
    std::vector<std::shared_ptr<EKCalendar>> calendars(EKEntityType type) const;

    // Saves a new or changed event: checks it has both dates in order, dates and texts the file
    // can hold, and access was granted, puts it in the default calendar when it has none, gives
    // it a UID, and rewrites the file, keeping every other event as it was read (see
    // ICSCalendarFile::Record::text). Throws Error; nothing is written then. `commit` false is not
    // supported: every save commits.
    virtual void save(const std::shared_ptr<EKEvent>& event, EKSpan span);
    virtual void remove(const std::shared_ptr<EKEvent>& event, EKSpan span);

    EKPredicate predicateForEvents(Foundation::Date startDate, Foundation::Date endDate,
                                   std::vector<std::shared_ptr<EKCalendar>> calendars = {}) const;
    // New event objects for the saved events that match, by start date. Empty without access
    // or when the file cannot be read (logged; the file is then kept aside, see below).
    virtual std::vector<std::shared_ptr<EKEvent>> events(const EKPredicate& predicate);
    std::shared_ptr<EKEvent> event(const std::string& identifier);
    // Reads the calendar file, so a damaged one is found before the user edits an event: throws
    // Error (calendarFileUnreadable) after keeping it aside, as every other operation would.
    void checkCalendarFile() const;

    const ICSCalendarFile& file() const { return file_; }

private:
    // The saved events. A file that cannot be read is renamed aside (kept, never overwritten)
    // and the error thrown; the next operation starts with an empty calendar.
    ICSCalendarFile::Contents load() const;
    std::shared_ptr<EKEvent> makeEvent(const ICSCalendarFile::Record& record);
    void checkAccess() const;
    void checkOwnership(const EKEvent& event) const;

    ICSCalendarFile file_;
    std::shared_ptr<EKCalendar> calendar_;
};

} // namespace EventKit

#pragma once
// The event store's calendar file: valid iCalendar (RFC 5545), one VEVENT per event with its
// UID, times written in UTC. Every write is read back and compared before it replaces the old
// file (atomically, owner-only), so the store never writes a file it cannot read; a file that
// cannot be read is reported and never overwritten until it is moved aside.

#include "Foundation/Date.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace EventKit {

class ICSCalendarFile {
public:
    // One event as the file holds it. Times are whole seconds (iCalendar has no fractions).
    struct Record {
        std::string uid;
        std::optional<std::string> title;
        Foundation::Date startDate;
        Foundation::Date endDate;
        std::optional<std::string> location;
        std::optional<std::string> notes;
        // The event's VEVENT as read, written back as it is; nullopt for an event this store
        // made or changed, which is written from the fields above. So an event another program
        // wrote keeps what this store does not model (recurrence, alarms, time zones) and may
        // hold what this store cannot write (a date in year 6024).
        std::optional<std::string> text;
    };
    // The events, and the calendar's other components (time zones, to-dos) as read, which are
    // written back as they are.
    struct Contents {
        std::vector<Record> events;
        std::vector<std::string> otherComponents;
    };

    explicit ICSCalendarFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    // The calendar; empty when the file does not exist. Throws Error (calendarFileUnreadable)
    // naming the file and the problem when it is not a calendar this store can read.
    Contents read() const;
    // Throws Error when an event to be written from its fields cannot be held (see checkRecord)
    // or the text would not read back as the events (internalFailure), or when the file cannot
    // be written; the old file stays.
    void write(const Contents& contents, const std::string& calendarName) const;
    // Renames the file to "<name>.corrupt-<UTC time>" so it is kept; returns the new path.
    std::filesystem::path moveAside() const;

    // Throws Error, naming the event by its title, when the file cannot hold the record as it
    // is: dateOutOfRange for a date before year 1 or after year 3000, invalidText for a text
    // holding a control character other than tab and line feed (iCalendar text has no way to
    // write them).
    static void checkRecord(const Record& record);

    static std::string serialize(const Contents& contents, const std::string& calendarName);
    static Contents parse(const std::string& text, const std::string& origin);

private:
    std::filesystem::path path_;
};

} // namespace EventKit

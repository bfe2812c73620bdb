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
    };

    explicit ICSCalendarFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    // The events; none when the file does not exist. Throws Error (calendarFileUnreadable)
    // naming the file and the problem when it is not a calendar this store can read.
    std::vector<Record> read() const;
    // Throws Error when a record cannot be held (see checkRecord) or the text would not read back
    // as the records (internalFailure), or when the file cannot be written; the old file stays.
    void write(const std::vector<Record>& records, const std::string& calendarName) const;
    // Renames the file to "<name>.corrupt-<UTC time>" so it is kept; returns the new path.
    std::filesystem::path moveAside() const;

    // Throws Error when the file cannot hold the record as it is: dateOutOfRange for a date
    // before year 1 or after year 3000, invalidText for a text holding a control character other
    // than tab and line feed (iCalendar text has no way to write them).
    static void checkRecord(const Record& record);

    static std::string serialize(const std::vector<Record>& records, const std::string& calendarName);
    static std::vector<Record> parse(const std::string& text, const std::string& origin);

private:
    std::filesystem::path path_;
};

} // namespace EventKit

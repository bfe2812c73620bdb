#pragma once
// A calendar events are saved in. The store has one, kept in its calendar file.

#include <string>

namespace EventKit {

class EKCalendar {
public:
    EKCalendar(std::string calendarIdentifier, std::string title)
        : calendarIdentifier_(std::move(calendarIdentifier)), title_(std::move(title)) {}

    const std::string& calendarIdentifier() const { return calendarIdentifier_; }
    const std::string& title() const { return title_; }
    bool allowsContentModifications() const { return true; }

private:
    std::string calendarIdentifier_;
    std::string title_;
};

} // namespace EventKit

#pragma once
// The error EventKit operations throw or hand to a completion: a code of the platform's
// EventKit error domain (plus our own for an unreadable calendar file and for event values
// the calendar file cannot hold) and a message.

#include "Foundation/Error.h"

#include <string>

namespace EventKit {

class Error : public Foundation::Error {
public:
    enum class Code : int {
        eventNotMutable = 0,
        noCalendar = 1,
        noStartDate = 2,
        noEndDate = 3,
        datesInverted = 4,
        internalFailure = 5,
        objectBelongsToDifferentStore = 11,
        eventStoreNotAuthorized = 29,
        calendarFileUnreadable = 1000,
        dateOutOfRange = 1001, // before year 1 or after year 3000
        invalidText = 1002,    // a control character other than tab or line feed
    };

    Error(Code code, const std::string& message) : Foundation::Error(message), code_(code) {}

    Code code() const { return code_; }
    std::string domain() const { return "EKErrorDomain"; }
    std::string localizedDescription() const { return what(); }

private:
    Code code_;
};

} // namespace EventKit

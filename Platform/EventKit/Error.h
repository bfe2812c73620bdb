#pragma once
// The error EventKit operations throw or hand to a completion: a code of the platform's
// EventKit error domain (plus one for an unreadable calendar file) and a message.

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
    };

    Error(Code code, const std::string& message) : Foundation::Error(message), code_(code) {}

    Code code() const { return code_; }
    std::string domain() const { return "EKErrorDomain"; }
    std::string localizedDescription() const { return what(); }

private:
    Code code_;
};

} // namespace EventKit

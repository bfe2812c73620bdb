#pragma once
// Which appointments the list request asks for: a patient's, at most `count`, dated against
// `dateTime` by the FHIR comparison prefix `dateKey` ("ge", "lt", ...).

#include "Foundation/Date.h"

#include <cstdint>
#include <string>

namespace VantraCore {

struct VTAppointmentListPayload {
    std::string patientId;
    std::int64_t count = 0;
    std::string dateKey;
    // A FHIR instant in GMT, "yyyy-MM-dd'T'HH:mm:ssZ"; see dateTimeText.
    std::string dateTime;

    // `date` as the instant the search compares with ("2023-03-01T14:05:00Z"). The zone is part
    // of the text: a FHIR server reads a time without one in its own zone, which moves the
    // boundary between upcoming and past appointments by the server's offset.
    static std::string dateTimeText(Foundation::Date date);
};

} // namespace VantraCore

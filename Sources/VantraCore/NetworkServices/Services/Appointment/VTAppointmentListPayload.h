#pragma once
// Which appointments the list request asks for: a patient's, at most `count`, dated against
// `dateTime` by the FHIR comparison prefix `dateKey` ("ge", "lt", ...).

#include <cstdint>
#include <string>

namespace VantraCore {

struct VTAppointmentListPayload {
    std::string patientId;
    std::int64_t count = 0;
    std::string dateKey;
    // "yyyy-MM-dd'T'HH:mm:ss" in GMT.
    std::string dateTime;
};

} // namespace VantraCore

#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentListPayload.h"

#include "Foundation/ISO8601DateFormatter.h"

namespace VantraCore {

std::string VTAppointmentListPayload::dateTimeText(Foundation::Date date) {
    // The default options: internet date-time in GMT, whole seconds, "Z".
    return Foundation::ISO8601DateFormatter().string(date);
}

} // namespace VantraCore

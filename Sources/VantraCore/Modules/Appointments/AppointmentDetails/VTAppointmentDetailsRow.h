#pragma once
// The rows of the appointment details, in display order.

namespace VantraCore {

enum class VTAppointmentDetailsRow { provider = 0, location = 1, contact = 2, notes = 3 };

} // namespace VantraCore

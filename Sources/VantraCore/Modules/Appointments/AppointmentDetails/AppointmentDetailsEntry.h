#pragma once
// Where the appointment details screen was opened from: the appointments list, or the booking
// confirmation (whose details screen returns to the tab's first screen).

namespace VantraCore {

enum class AppointmentDetailsEntry { normal, appointmentSuccess };

} // namespace VantraCore

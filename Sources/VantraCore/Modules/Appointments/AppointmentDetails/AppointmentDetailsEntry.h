#pragma once
// Where the appointment details were opened from, which decides where back leads: the tab's
// list, or (after a booking) the first screen of the selected tab with the booking flow closed.

namespace VantraCore {

enum class AppointmentDetailsEntry { normal, appointmentSuccess };

} // namespace VantraCore

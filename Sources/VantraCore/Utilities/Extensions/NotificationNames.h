#pragma once
// Names of the app's own notifications that several screens share.

#include "Foundation/Notification.h"

namespace VantraCore {

// A booking completed; the appointment list refetches. No object or user info.
inline const Foundation::Notification::Name newAppointmentBooked{"newAppointmentBooked"};
// The backend refused a booking because its slot is taken (409); the schedule stops offering it.
// User info: the slot's id under `slotTakenIdKey`.
inline const Foundation::Notification::Name appointmentSlotTaken{"appointmentSlotTaken"};
inline constexpr const char* slotTakenIdKey = "slotId";

} // namespace VantraCore

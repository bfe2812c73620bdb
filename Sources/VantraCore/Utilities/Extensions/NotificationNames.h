#pragma once
// Names of the app's own notifications that several screens share.

#include "Foundation/Notification.h"

namespace VantraCore {

// A booking completed; the appointment list refetches. No object or user info.
inline const Foundation::Notification::Name newAppointmentBooked{"newAppointmentBooked"};

} // namespace VantraCore

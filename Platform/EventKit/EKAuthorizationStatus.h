#pragma once
// Whether the app may use the calendar, with the platform's raw values 0–3.

namespace EventKit {

enum class EKAuthorizationStatus : int { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };

} // namespace EventKit

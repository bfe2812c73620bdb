#pragma once
// The kinds of calendar items access is asked for; the app asks for events (value 0).

namespace EventKit {

enum class EKEntityType : int { event = 0, reminder = 1 };

} // namespace EventKit

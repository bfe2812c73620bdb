#pragma once
// Which occurrences a change applies to; events here do not repeat, so both mean the one event.

namespace EventKit {

enum class EKSpan : int { thisEvent = 0, futureEvents = 1 };

} // namespace EventKit

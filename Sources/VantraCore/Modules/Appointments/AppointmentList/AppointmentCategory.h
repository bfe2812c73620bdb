#pragma once
// The sections of the appointments tab, in display order.

#include <string>

namespace VantraCore {

enum class AppointmentCategory { today, upcoming, toBeScheduled, past };

// The section header: the text of "TODAY", "UPCOMING", "TO_BE_SCHEDULED" or "PAST", read anew.
std::string title(AppointmentCategory category);

} // namespace VantraCore

#pragma once
// How the schedule step shows its slots: one day of the month calendar, or the list of months.

namespace VantraCore {

enum class VTSlotViewType { calendar, list };

} // namespace VantraCore

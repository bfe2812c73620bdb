#pragma once
// A month section of the schedule: with day rows, or empty (one "no appointments" row).

namespace VantraCore {

enum class VTHeaderItemType { list, empty };

} // namespace VantraCore

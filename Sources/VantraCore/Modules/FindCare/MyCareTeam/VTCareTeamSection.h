#pragma once
// The care-team screen's sections, in the order they show.

#include <string>

namespace VantraCore {

enum class VTCareTeamSection { toBeScheduled, careTeam };

// The section's localised title.
std::string display(VTCareTeamSection section);

} // namespace VantraCore

/*
 * Chooses the title with a single test, so a section added beside the present two would get the
 * careTeam title until it has its own branch.
 */
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamSection.h"

#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamConstants.h"

namespace VantraCore {

std::string display(VTCareTeamSection section) {
    return localized(section == VTCareTeamSection::toBeScheduled ? VTCareTeamConstants::toBeScheduled
                                                                 : VTCareTeamConstants::myCareTeam);
}

} // namespace VantraCore

#pragma once
// Localisation keys of the care-team screen; the appointments tab titles its to-be-scheduled
// section with one of them, and a service still to be scheduled shows two on its card.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTCareTeamConstants { toBeScheduled, annualCheckup, lastSeen, header, myCareTeam, helpMeFindCare };

template <> struct RawValues<VTCareTeamConstants> {
    static constexpr std::pair<VTCareTeamConstants, std::string_view> cases[] = {
        {VTCareTeamConstants::toBeScheduled, "TO_BE_SCHEDULED"},
        {VTCareTeamConstants::annualCheckup, "ANNUAL_CHECKUP"},
        {VTCareTeamConstants::lastSeen, "LAST_SEEN"},
        {VTCareTeamConstants::header, "CARE_TEAM_HEADER"},
        {VTCareTeamConstants::myCareTeam, "MY_CARE_TEAM"},
        {VTCareTeamConstants::helpMeFindCare, "HELP_ME_FIND_CARE"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTCareTeamConstants> = true;

} // namespace VantraCore

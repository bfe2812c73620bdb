/*
 * Builds the care team in two stages: one search yields the members, then a role search per
 * identified member completes those same shared objects before they are returned.
 */
#include "VantraCore/NetworkServices/Services/CareTeam/VTCareTeamService.h"

#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/PractitionerRole/VTPractitionerRoleModel.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

namespace VantraCore {

std::optional<std::vector<std::shared_ptr<VTPractitionerModel>>>
VTCareTeamService::fetchCareTeamList(const std::string& patientID) {
    // An empty optional becomes an empty vector, so the loop below has nothing to visit and the
    // result is still present.
    auto members =
        fetchConverted<std::vector<std::shared_ptr<VTPractitionerModel>>>(Endpoints::careTeamList(patientID))
            .value_or(std::vector<std::shared_ptr<VTPractitionerModel>>{});
    for (const auto& member : members) {
        const auto id = member->id.get();
        if (!id)
            continue;
        // No roles is not an error: the member stays in the list with none added.
        if (const auto roles = fetchPractitionerRole(*id))
            for (const auto& role : *roles)
                member->practitionerRole.add(role);
    }
    return members;
}

std::optional<std::vector<std::shared_ptr<VTPractitionerRoleModel>>>
VTCareTeamService::fetchPractitionerRole(const std::string& practitionerID) const {
    return fetchConverted<std::vector<std::shared_ptr<VTPractitionerRoleModel>>>(
        Endpoints::practitionerRole(practitionerID, std::nullopt));
}

} // namespace VantraCore

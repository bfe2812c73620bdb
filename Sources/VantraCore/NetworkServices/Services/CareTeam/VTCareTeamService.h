#pragma once
// The patient's care team from the FHIR server: one care-team search, then the role search of
// each member with an id, one after another in the search's order, the roles added to that
// member. The first failure ends the call; nothing is returned with it.

#include "VantraCore/NetworkServices/Helpers/BaseService.h"
#include "VantraCore/NetworkServices/Services/CareTeam/VTCareTeamServiceProtocol.h"

namespace VantraCore {

class VTPractitionerRoleModel;

class VTCareTeamService final : public BaseService, public VTCareTeamServiceProtocol {
public:
    using BaseService::BaseService;

    std::optional<std::vector<std::shared_ptr<VTPractitionerModel>>>
    fetchCareTeamList(const std::string& patientID) override;

private:
    std::optional<std::vector<std::shared_ptr<VTPractitionerRoleModel>>>
    fetchPractitionerRole(const std::string& practitionerID) const;
};

} // namespace VantraCore

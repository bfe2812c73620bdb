#pragma once
// Practitioners and their roles from the HAPI FHIR server. The two-step operations send their
// requests strictly one after another and change only the practitioners they fetched, by
// adding roles, before handing them out.

#include "VantraCore/NetworkServices/Helpers/BaseService.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerServiceProtocol.h"

namespace VantraCore {

class VTPractitionerService final : public BaseService, public VTPractitionerServiceProtocol {
public:
    using BaseService::BaseService;

    std::shared_ptr<VTPractitionerModel> fetchPractitionerData(const std::string& practitionerID) override;
    PractitionerList fetchPractitionerListWithRole(const VTPractitionerListPayload& payload) override;
    std::shared_ptr<VTPractitionerModel>
    fetchPractitionerWithRole(const std::string& practitionerID,
                              const std::optional<std::string>& availability) override;
    RoleList fetchPractitionerRole(const std::string& practitionerID,
                                   const std::optional<std::string>& availability) override;
    PractitionerList
    fetchSpecializedPractitioners(const std::optional<VTPractitionerListPayload>& payload) override;

private:
    PractitionerList fetchPractitionerList(const VTPractitionerListPayload& payload);
};

} // namespace VantraCore

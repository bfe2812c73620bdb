#pragma once
// What the screens ask of the practitioner service: one practitioner, with or without its
// roles, a practitioner's roles, and the two practitioner searches. Blocks its worker thread.

#include "VantraCore/NetworkServices/Helpers/VTPractitionerListPayload.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTPractitionerModel;
class VTPractitionerRoleModel;

class VTPractitionerServiceProtocol {
public:
    using PractitionerList = std::optional<std::vector<std::shared_ptr<VTPractitionerModel>>>;
    using RoleList = std::optional<std::vector<std::shared_ptr<VTPractitionerRoleModel>>>;

    virtual ~VTPractitionerServiceProtocol() = default;

    // Each result is nothing (nullptr, nullopt) when its conversion is of another type; every
    // failure is thrown unchanged, and no partial result comes with it.
    virtual std::shared_ptr<VTPractitionerModel> fetchPractitionerData(const std::string& practitionerID) = 0;
    // The search's practitioners, each with its roles (requested one practitioner after the
    // other); with an availability only those with at least one role.
    virtual PractitionerList fetchPractitionerListWithRole(const VTPractitionerListPayload& payload) = 0;
    // The practitioner with the roles of its role search added.
    virtual std::shared_ptr<VTPractitionerModel>
    fetchPractitionerWithRole(const std::string& practitionerID,
                              const std::optional<std::string>& availability) = 0;
    // With an availability, only the roles the server finds accepting new patients.
    virtual RoleList fetchPractitionerRole(const std::string& practitionerID,
                                           const std::optional<std::string>& availability) = 0;
    // The role search by speciality, its practitioners carrying their roles: one request.
    virtual PractitionerList
    fetchSpecializedPractitioners(const std::optional<VTPractitionerListPayload>& payload) = 0;
};

} // namespace VantraCore

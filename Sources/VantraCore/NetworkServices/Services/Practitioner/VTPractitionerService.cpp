/*
 * Sends each query through fetchConverted with its endpoint and, where asked, joins practitioners
 * with their roles. The joining fetches build on the plain ones: the practitioner or list comes
 * first, then a role search by id, whose results addRoles puts into the fetched models in place.
 * An exception from a step leaves the call at once, and the models filled so far are dropped with
 * it.
 */
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerService.h"

#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/PractitionerRole/VTPractitionerRoleModel.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

#include <algorithm>

namespace VantraCore {

namespace {

using Practitioners = std::vector<std::shared_ptr<VTPractitionerModel>>;

// Changes the given model directly; an absent role list adds nothing, just like an empty one.
void addRoles(VTPractitionerModel& practitioner, const VTPractitionerServiceProtocol::RoleList& roles) {
    if (roles)
        for (const auto& role : *roles)
            practitioner.practitionerRole.add(role);
}

} // namespace

std::shared_ptr<VTPractitionerModel>
VTPractitionerService::fetchPractitionerData(const std::string& practitionerID) {
    // An absent result becomes a null pointer, so callers have one "nothing" to test for.
    return fetchConverted<std::shared_ptr<VTPractitionerModel>>(Endpoints::practitioner(practitionerID))
        .value_or(nullptr);
}

VTPractitionerServiceProtocol::PractitionerList
VTPractitionerService::fetchPractitionerList(const VTPractitionerListPayload& payload) {
    return fetchConverted<Practitioners>(Endpoints::practitionerList(payload));
}

VTPractitionerServiceProtocol::RoleList
VTPractitionerService::fetchPractitionerRole(const std::string& practitionerID,
                                             const std::optional<std::string>& availability) {
    return fetchConverted<std::vector<std::shared_ptr<VTPractitionerRoleModel>>>(
        Endpoints::practitionerRole(practitionerID, availability));
}

VTPractitionerServiceProtocol::PractitionerList VTPractitionerService::fetchSpecializedPractitioners(
    const std::optional<VTPractitionerListPayload>& payload) {
    return fetchConverted<Practitioners>(Endpoints::specializedPractitionerList(payload));
}

std::shared_ptr<VTPractitionerModel>
VTPractitionerService::fetchPractitionerWithRole(const std::string& practitionerID,
                                                 const std::optional<std::string>& availability) {
    auto practitioner = fetchPractitionerData(practitionerID);
    // Asked even when the read gave nothing, so a failing role search fails the call either way.
    const auto roles = fetchPractitionerRole(practitionerID, availability);
    // With no practitioner there is nowhere to put the roles, so they are dropped and null is
    // returned.
    if (practitioner)
        addRoles(*practitioner, roles);
    return practitioner;
}

VTPractitionerServiceProtocol::PractitionerList
VTPractitionerService::fetchPractitionerListWithRole(const VTPractitionerListPayload& payload) {
    auto practitioners = fetchPractitionerList(payload);
    // Without a list there are no ids to ask roles for, so no role search is sent.
    if (!practitioners)
        return std::nullopt;
    // One blocking request per practitioner with an id: 20 of them cost 21 requests with the list
    // itself. A practitioner without an id is skipped and keeps whatever roles it already holds.
    for (const auto& practitioner : *practitioners)
        if (const auto id = practitioner->id.get())
            addRoles(*practitioner, fetchPractitionerRole(*id, payload.availability));
    // Must follow the loop, because roles are only filled in there. The role searches used the
    // same availability, so an empty role list means nothing matched. Without an availability,
    // practitioners with no roles stay in the list.
    if (payload.availability)
        std::erase_if(*practitioners,
                      [](const auto& practitioner) { return practitioner->practitionerRole.get().empty(); });
    return practitioners;
}

} // namespace VantraCore

#pragma once
// Reads and narrows the speciality list, anew on every call (the find-care search asks on every
// edit; there is no cache). Made like every domain service, though all its data is local: the
// network and service managers are kept but never used.

#include "VantraCore/NetworkServices/Helpers/BaseService.h"
#include "VantraCore/NetworkServices/Services/Speciality/VTSpecialityServiceProtocol.h"

namespace VantraCore {

class VTSpecialityService final : public BaseService, public VTSpecialityServiceProtocol {
public:
    using BaseService::BaseService;

    // Only `display` is searched, untrimmed: full Unicode lower-casing on both sides, then a
    // search that treats canonically equivalent characters as equal. An empty text finds nothing.
    std::vector<VTSpecialityModel>
    fetchSpecialityList(const std::optional<std::string>& matchingWith) override;
};

} // namespace VantraCore

#pragma once
// What a care-team row shows of a practitioner: name, speciality and photo, no status.

#include "VantraCore/Models/Protocols/VTProviderCellProtocol.h"

#include <optional>
#include <string>

namespace VantraCore {

class VTPractitionerModel;

struct VTCareTeamUIModel final : VTProviderCellProtocol {
    explicit VTCareTeamUIModel(const VTPractitionerModel& data);

    std::optional<std::string> providerName() const override { return name_; }
    std::optional<std::string> providerSpeciality() const override { return speciality_; }
    std::string imageURL() const override { return imageURL_; }
    std::optional<std::string> providerStatus() const override { return std::nullopt; }

private:
    std::optional<std::string> name_, speciality_;
    std::string imageURL_;
};

} // namespace VantraCore

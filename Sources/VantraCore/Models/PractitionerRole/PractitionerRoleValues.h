#pragma once
// The names of a practitioner role's affiliation extensions: the last path component of each
// extension's url.

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

enum class PractitionerRoleValues { groupAffiliations, hospitalsAffiliations };

template <> struct RawValues<PractitionerRoleValues> {
    static constexpr std::pair<PractitionerRoleValues, std::string_view> cases[] = {
        {PractitionerRoleValues::groupAffiliations, "practitionerrole-groups-affiliations"},
        {PractitionerRoleValues::hospitalsAffiliations, "practitionerrole-hospitals-affiliations"},
    };
};

} // namespace VantraCore

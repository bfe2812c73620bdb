/*
 * Copies the practitioner's values at construction, so a row's model does not follow later changes
 * to the practitioner.
 */
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamUIModel.h"

#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"

namespace VantraCore {

VTCareTeamUIModel::VTCareTeamUIModel(const VTPractitionerModel& data)
    : name_(data.providerName()), speciality_(data.providerSpeciality()), imageURL_(data.imageURL()) {}

} // namespace VantraCore

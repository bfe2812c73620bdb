#pragma once
// The parameters of a slot search, carried from the slot schedule step to the backend request.

#include "VantraCore/Models/CodedList/VTAppointmentTypeModel.h"

#include <string>

namespace VantraCore {

struct VTFindSlotPayloadModel {
    // The period in which free slots are sought, as date-time text.
    std::string startTime;
    std::string endTime;
    // Bare ids, without their resource type.
    std::string locationId;
    std::string practitionerId;
    std::string patientId;
    VTAppointmentTypeModel appointmentType;
};

} // namespace VantraCore

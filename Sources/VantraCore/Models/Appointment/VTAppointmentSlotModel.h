#pragma once
// A free time slot that came contained in an appointment of a slot search.

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"

#include "CoreData/NSManaged.h"
#include "Foundation/Date.h"

#include <nlohmann/json.hpp>

#include <string>

namespace VantraCore {

class VTAppointmentSlotModel : public CoreData::NSManagedObject,
                               public VTEntityDescriptionProvider<VTAppointmentSlotModel> {
public:
    static constexpr const char* className = "VTAppointmentSlotModel";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    CoreData::NSManaged<Foundation::Date> endDate{*this, "endDate"};
    CoreData::NSManaged<std::string> slotId{*this, "slotId"};
    CoreData::NSManaged<Foundation::Date> startDate{*this, "startDate"};
    CoreData::NSManaged<std::string> status{*this, "status"};
    // The containing appointment as FHIR R4 JSON, sent back to book the slot; absent when it
    // could not be written, and then the slot cannot be booked.
    CoreData::NSManaged<nlohmann::json> appointmentResource{*this, "appointmentResource"};
};

} // namespace VantraCore

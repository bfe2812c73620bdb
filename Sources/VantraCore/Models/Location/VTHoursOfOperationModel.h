#pragma once
// One opening-hours entry of a location, or one available time of a practitioner role: a set
// of weekdays with an opening and a closing time (FHIR time text, "17:00:00").

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"

#include "CoreData/NSManaged.h"
#include <string>
#include <vector>

namespace VantraCore {

class VTLocationModel;

class VTHoursOfOperationModel : public CoreData::NSManagedObject,
                                public VTEntityDescriptionProvider<VTHoursOfOperationModel> {
public:
    static constexpr const char* className = "VTHoursOfOperationModel";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    CoreData::NSManaged<bool> allDay{*this, "allDay"};
    CoreData::NSManaged<std::string> closingTime{*this, "closingTime"};
    CoreData::NSManaged<std::vector<std::string>> daysOfWeek{*this, "daysOfWeek"};
    CoreData::NSManaged<std::string> openingTime{*this, "openingTime"};
    CoreData::NSManagedToOne<VTLocationModel> location{*this, "location"};
};

} // namespace VantraCore

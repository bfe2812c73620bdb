#pragma once
// A visit or service the care team ordered that the patient still has to schedule.

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"
#include "VantraCore/Modules/FindCare/Common/VTAppointmentCellDatasource.h"

#include "CoreData/NSManaged.h"
#include "Foundation/Date.h"

#include <string>

namespace VantraCore {

class VTServiceRequestModel : public CoreData::NSManagedObject,
                              public VTEntityDescriptionProvider<VTServiceRequestModel>,
                              public VTAppointmentCellDatasource {
public:
    static constexpr const char* className = "VTServiceRequestModel";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    CoreData::NSManaged<std::string> serviceRequestId{*this, "serviceRequestId"};
    CoreData::NSManaged<std::string> status{*this, "status"};
    CoreData::NSManaged<std::string> intent{*this, "intent"};
    CoreData::NSManaged<Foundation::Date> occurrenceDateTime{*this, "occurrenceDateTime"};
    CoreData::NSManaged<std::string> practitionerName{*this, "practitionerName"};

    // The to-be-scheduled card: a check-up with its practitioner and the last visit's date; no
    // visit row.
    std::string title() const override;
    std::optional<IconTitleData> practionerInfo() const override;
    std::optional<IconTitleData> calenderInfo() const override;
    std::optional<IconTitleData> visitInfo() const override { return std::nullopt; }
};

} // namespace VantraCore

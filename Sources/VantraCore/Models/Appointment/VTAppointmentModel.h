#pragma once
// An appointment of the patient as the lists, details, cancellation and booking use it; its
// free slots when it came from a slot search.

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"
#include "VantraCore/Modules/FindCare/Common/VTAppointmentCellDatasource.h"

#include "CoreData/NSManaged.h"
#include "Foundation/Date.h"

#include <nlohmann/json.hpp>

#include <string>

namespace VantraCore {

class VTAppointmentSlotModel;
class VTPractitionerModel;

class VTAppointmentModel : public CoreData::NSManagedObject,
                           public VTEntityDescriptionProvider<VTAppointmentModel>,
                           public VTAppointmentCellDatasource {
public:
    static constexpr const char* className = "VTAppointmentModel";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    CoreData::NSManaged<Foundation::Date> endDate{*this, "endDate"};
    CoreData::NSManaged<std::string> locationId{*this, "locationId"};
    CoreData::NSManaged<std::string> locationName{*this, "locationName"};
    CoreData::NSManaged<std::string> practitionerId{*this, "practitionerId"};
    CoreData::NSManaged<std::string> practitionerName{*this, "practitionerName"};
    CoreData::NSManaged<Foundation::Date> startDate{*this, "startDate"};
    CoreData::NSManaged<std::string> appointmentType{*this, "appointmentType"};
    CoreData::NSManaged<std::string> serviceType{*this, "serviceType"};
    CoreData::NSManaged<std::string> appointmentId{*this, "appointmentId"};
    CoreData::NSManaged<std::string> status{*this, "status"};
    CoreData::NSManaged<std::string> notes{*this, "notes"};
    CoreData::NSManagedToOne<VTPractitionerModel> practitioner{*this, "practitioner"};
    // The whole resource as FHIR R4 JSON; absent when it could not be written, and then the
    // appointment cannot be cancelled from it.
    CoreData::NSManaged<nlohmann::json> resource{*this, "resource"};
    CoreData::NSManagedToMany<VTAppointmentSlotModel> appointmentSlots{*this, "appointmentSlots"};

    // The appointment card: the service type, the practitioner, the start and the place (or a
    // video visit when there is no place).
    std::string title() const override;
    std::optional<IconTitleData> practionerInfo() const override;
    std::optional<IconTitleData> calenderInfo() const override;
    std::optional<IconTitleData> visitInfo() const override;
};

} // namespace VantraCore

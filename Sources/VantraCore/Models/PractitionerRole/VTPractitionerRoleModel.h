#pragma once
// Where and as what a practitioner works: specialities, organisation, locations, available
// times, affiliations and whether new appointments are taken.

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"

#include "CoreData/NSManaged.h"
#include <string>

namespace VantraCore {

class VTAffiliationModel;
class VTCodableConcept;
class VTHoursOfOperationModel;
class VTLocationReferenceModel;
class VTPractitionerModel;

class VTPractitionerRoleModel : public CoreData::NSManagedObject,
                                public VTEntityDescriptionProvider<VTPractitionerRoleModel> {
public:
    static constexpr const char* className = "VTPractitionerRoleModel";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    CoreData::NSManaged<std::string> appointmentStatus{*this, "appointmentStatus"};
    CoreData::NSManaged<std::string> organization{*this, "organization"};
    CoreData::NSManaged<std::string> phoneNumber{*this, "phoneNumber"};
    CoreData::NSManagedToMany<VTHoursOfOperationModel> availableTime{*this, "availableTime"};
    CoreData::NSManagedToMany<VTAffiliationModel> groupAffiliations{*this, "groupAffiliations"};
    CoreData::NSManagedToMany<VTAffiliationModel> hospitalAffiliations{*this, "hospitalAffiliations"};
    CoreData::NSManagedToMany<VTLocationReferenceModel> locations{*this, "locations"};
    CoreData::NSManagedToOne<VTPractitionerModel> practitioner{*this, "practitioner"};
    // The id of the role's practitioner: the key that joins roles to practitioners.
    CoreData::NSManaged<std::string> practitionerID{*this, "practitionerID"};
    CoreData::NSManagedToMany<VTCodableConcept> specialities{*this, "specialities"};
};

} // namespace VantraCore

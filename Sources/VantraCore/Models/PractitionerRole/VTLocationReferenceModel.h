#pragma once
// One care location of a practitioner role, as the role refers to it ("Location/loc-02").

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"

#include "CoreData/NSManaged.h"
#include <string>

namespace VantraCore {

class VTPractitionerRoleModel;

class VTLocationReferenceModel : public CoreData::NSManagedObject,
                                 public VTEntityDescriptionProvider<VTLocationReferenceModel> {
public:
    static constexpr const char* className = "VTLocationReferenceModel";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    CoreData::NSManaged<std::string> display{*this, "display"};
    CoreData::NSManaged<std::string> reference{*this, "reference"};
    CoreData::NSManagedToOne<VTPractitionerRoleModel> practitionerRole{*this, "practitionerRole"};
};

} // namespace VantraCore

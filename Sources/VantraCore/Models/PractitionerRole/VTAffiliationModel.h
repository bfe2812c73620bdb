#pragma once
// One group practice or hospital a practitioner role is affiliated with (one coding).

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"

#include "CoreData/NSManaged.h"
#include <string>

namespace VantraCore {

class VTAffiliationModel : public CoreData::NSManagedObject,
                           public VTEntityDescriptionProvider<VTAffiliationModel> {
public:
    static constexpr const char* className = "VTAffiliationModel";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    CoreData::NSManaged<std::string> code{*this, "code"};
    CoreData::NSManaged<std::string> display{*this, "display"};
    CoreData::NSManaged<std::string> system{*this, "system"};
};

} // namespace VantraCore

/*
 * Declares one managed entity that serves both owners, with a to-one link for each. Every property
 * is bound to a string key that has to match the Core Data model.
 */
#pragma once
// A postal address of a location or of a practitioner.

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"

#include "CoreData/NSManaged.h"
#include <string>
#include <vector>

namespace VantraCore {

class VTLocationModel;
class VTPractitionerModel;

class VTAddressModel : public CoreData::NSManagedObject, public VTEntityDescriptionProvider<VTAddressModel> {
public:
    // The initial value of entityName(), and so the name under which make() looks up the
    // description.
    static constexpr const char* className = "VTAddressModel";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    CoreData::NSManaged<std::string> city{*this, "city"};
    CoreData::NSManaged<std::string> country{*this, "country"};
    // Holds the street lines as separate strings in order; unset when the source gives no lines.
    CoreData::NSManaged<std::vector<std::string>> line{*this, "line"};
    CoreData::NSManaged<std::string> postalCode{*this, "postalCode"};
    CoreData::NSManaged<std::string> state{*this, "state"};
    CoreData::NSManaged<std::string> type{*this, "type"};
    CoreData::NSManaged<std::string> use{*this, "use"};
    CoreData::NSManagedToOne<VTLocationModel> location{*this, "location"};
    CoreData::NSManagedToOne<VTPractitionerModel> practitioner{*this, "practitioner"};
};

} // namespace VantraCore

/*
 * Stores a latitude and a longitude as a managed object of its own, linked to its location, so a
 * location without coordinates simply has no such object.
 */
#pragma once
// Where a location is, in degrees, with the digits the server sent.

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"

#include "CoreData/NSManaged.h"
#include "Foundation/Decimal.h"

namespace VantraCore {

// A forward declaration is enough for the relation and avoids a circular include.
class VTLocationModel;

class VTPositionModel : public CoreData::NSManagedObject,
                        public VTEntityDescriptionProvider<VTPositionModel> {
public:
    static constexpr const char* className = "VTPositionModel";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    // Decimal keeps base-ten digits exactly, where a binary double would round a value such as
    // 0.1.
    CoreData::NSManaged<Foundation::Decimal> latitude{*this, "latitude"};
    CoreData::NSManaged<Foundation::Decimal> longitude{*this, "longitude"};
    CoreData::NSManagedToOne<VTLocationModel> location{*this, "location"};
};

} // namespace VantraCore

/*
 * Declares a managed entity whose properties are each bound to the object and to a string key. The
 * keys and the class name are looked up in the Core Data model, so renaming one here means
 * renaming it there too.
 */
#pragma once
// One code of a code system, with its display text.

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"

#include "CoreData/NSManaged.h"
#include <string>

namespace VantraCore {

class VTCodableConcept;

class VTCoding : public CoreData::NSManagedObject, public VTEntityDescriptionProvider<VTCoding> {
public:
    static constexpr const char* className = "VTCoding";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    CoreData::NSManaged<std::string> code{*this, "code"};
    CoreData::NSManaged<std::string> display{*this, "display"};
    CoreData::NSManaged<std::string> system{*this, "system"};
    CoreData::NSManagedToOne<VTCodableConcept> codableConcept{*this, "codableConcept"};
};

} // namespace VantraCore

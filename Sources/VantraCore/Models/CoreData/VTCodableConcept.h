#pragma once
// A coded concept: a plain text and the codings that stand for it (a role's speciality).

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"

#include "CoreData/NSManaged.h"
#include <string>

namespace VantraCore {

class VTCoding;

class VTCodableConcept : public CoreData::NSManagedObject,
                         public VTEntityDescriptionProvider<VTCodableConcept> {
public:
    static constexpr const char* className = "VTCodableConcept";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    CoreData::NSManaged<std::string> text{*this, "text"};
    CoreData::NSManagedToMany<VTCoding> codings{*this, "codings"};
};

} // namespace VantraCore

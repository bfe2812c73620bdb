#pragma once
// What every app model entity class shares: its entity's name, the entity's description in a
// context's model, and the one way its objects are made: from the shared background
// context's description, inserted into no context, never saved.
//
//     class VTCoding : public CoreData::NSManagedObject, public VTEntityDescriptionProvider<VTCoding> {
//     public:
//         static constexpr const char* className = "VTCoding";
//         using NSManagedObject::NSManagedObject;
//     };
//     auto coding = VTCoding::make();

#include "CoreData/NSEntityDescription.h"
#include "CoreData/NSFetchRequest.h"
#include "CoreData/NSManagedObject.h"

#include <memory>
#include <string>

namespace CoreData {
class NSManagedObjectContext;
}

namespace VantraCore {

// The description of `entityName` in the model of `context` (the shared background context
// when none); a new, empty description when that model has no such entity.
std::shared_ptr<CoreData::NSEntityDescription>
entityDescriptionNamed(const std::string& entityName,
                       const std::shared_ptr<CoreData::NSManagedObjectContext>& context = nullptr);

template <class Entity> class VTEntityDescriptionProvider {
public:
    // The entity's name in the model; the class's own name unless changed.
    static std::string& entityName() {
        static std::string name = Entity::className;
        return name;
    }
    static std::shared_ptr<CoreData::NSEntityDescription>
    entityDescription(const std::shared_ptr<CoreData::NSManagedObjectContext>& context = nullptr) {
        return entityDescriptionNamed(entityName(), context);
    }
    static CoreData::NSFetchRequest<Entity> fetchRequest() {
        return CoreData::NSFetchRequest<Entity>(entityName());
    }
    // A new object of the entity in no context.
    static std::shared_ptr<Entity> make() {
        return CoreData::NSManagedObject::make<Entity>(entityDescription());
    }
};

} // namespace VantraCore

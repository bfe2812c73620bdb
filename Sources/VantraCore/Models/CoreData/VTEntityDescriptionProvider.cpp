/*
 * Finds an entity's description by name and substitutes an empty one when the lookup fails, so
 * callers get a non-null pointer either way.
 */
#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"

#include "VantraCore/Manager/VTCoreDataManager.h"

namespace VantraCore {

std::shared_ptr<CoreData::NSEntityDescription>
entityDescriptionNamed(const std::string& entityName,
                       const std::shared_ptr<CoreData::NSManagedObjectContext>& context) {
    // The shared manager is consulted only when no context was passed.
    const auto lookIn = context ? context : VTCoreDataManager::shared().backgroundContext();
    if (auto entity = CoreData::NSEntityDescription::entity(entityName, lookIn))
        return entity;
    return std::make_shared<CoreData::NSEntityDescription>();
}

} // namespace VantraCore

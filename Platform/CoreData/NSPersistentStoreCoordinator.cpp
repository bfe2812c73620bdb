/*
 * Keeps the list of open stores for one model, with mutex_ guarding that list. Stores join it once
 * they have opened and leave it when destroyed, and withStore in the header works on whichever was
 * added first.
 */
#include "CoreData/NSPersistentStoreCoordinator.h"

#include "CoreData/Error.h"
#include "CoreData/NSPersistentStoreDescription.h"

#include <filesystem>

namespace CoreData {

NSPersistentStoreCoordinator::NSPersistentStoreCoordinator(std::shared_ptr<NSManagedObjectModel> model)
    : model_(std::move(model)) {}

std::vector<std::shared_ptr<NSPersistentStore>> NSPersistentStoreCoordinator::persistentStores() const {
    Foundation::RecursiveMutexLock lock(mutex_);
    return stores_;
}

std::shared_ptr<NSPersistentStore>
NSPersistentStoreCoordinator::addPersistentStore(const std::string& type,
                                                 const std::optional<Foundation::URL>& url) {
    // Opened before the lock is taken, so a slow open does not hold up other contexts, and a
    // failed one throws before the list changes.
    auto store = std::make_shared<NSPersistentStore>(type, url, model_);
    Foundation::RecursiveMutexLock lock(mutex_);
    stores_.push_back(store);
    return store;
}

void NSPersistentStoreCoordinator::destroyPersistentStore(const Foundation::URL& url,
                                                          const std::string& type) {
    const std::filesystem::path path = url.path();
    if (type == NSSQLiteStoreType) {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            std::error_code error;
            // Removing a file that does not exist sets no error, so absent journals are passed
            // over.
            std::filesystem::remove(path.string() + suffix, error);
            if (error)
                throw Error(Error::Code::persistentStoreOperation,
                            "The store at " + path.string() + " cannot be destroyed: " + error.message());
        }
    }
    Foundation::RecursiveMutexLock lock(mutex_);
    // Paths are compared as exact text, and a store without a URL never matches. The database
    // closes once the last shared pointer to the store goes, which may be one obtained from
    // persistentStores.
    std::erase_if(stores_,
                  [&](const auto& store) { return store->url() && store->url()->path() == path.string(); });
}

NSPersistentStore& NSPersistentStoreCoordinator::firstStore() const {
    if (stores_.empty())
        throw Error(Error::Code::persistentStoreSave,
                    "The persistent store coordinator has no persistent stores");
    return *stores_.front();
}

} // namespace CoreData

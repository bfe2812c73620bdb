#pragma once
// Joins a model to its loaded stores and serialises every store access, so contexts on
// different queues can save and fetch at the same time. Saves go to the first store.

#include "CoreData/NSManagedObjectModel.h"
#include "CoreData/NSPersistentStore.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/URL.h"

#include <memory>
#include <string>
#include <vector>

namespace CoreData {

class NSPersistentStoreCoordinator {
public:
    explicit NSPersistentStoreCoordinator(std::shared_ptr<NSManagedObjectModel> model);

    const std::shared_ptr<NSManagedObjectModel>& managedObjectModel() const { return model_; }
    std::vector<std::shared_ptr<NSPersistentStore>> persistentStores() const;

    // Opens a store and adds it; throws Error when it cannot be opened. `options` are not
    // used by the store types here.
    std::shared_ptr<NSPersistentStore> addPersistentStore(const std::string& type,
                                                          const std::optional<Foundation::URL>& url);
    // Closes the store at `url` if it is loaded and deletes its files (the database and its
    // journals). A missing file is not an error; a file that cannot be removed is (Error
    // persistentStoreOperation), and then nothing is removed from the coordinator.
    void destroyPersistentStore(const Foundation::URL& url, const std::string& type);

    // Runs `work` with the first store under the coordinator's lock; throws Error
    // (persistentStoreSave) when no store is loaded.
    template <class Work> auto withStore(Work&& work) const {
        Foundation::RecursiveMutexLock lock(mutex_);
        return work(firstStore());
    }

private:
    NSPersistentStore& firstStore() const VT_REQUIRES(mutex_);

    std::shared_ptr<NSManagedObjectModel> model_;
    mutable Foundation::RecursiveMutex mutex_;
    std::vector<std::shared_ptr<NSPersistentStore>> stores_ VT_GUARDED_BY(mutex_);
};

} // namespace CoreData

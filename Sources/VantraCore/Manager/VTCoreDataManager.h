#pragma once
// The app's Core Data stack over the model "Vantra": one persistent container, the main
// (view) context, one shared background context whose model the entity objects are made
// from, a per-thread context look-up and a reset of the stores.

#include "CoreData/NSManagedObjectContext.h"
#include "CoreData/NSPersistentContainer.h"
#include "Foundation/Concurrency/Mutex.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace VantraCore {

class VTCoreDataManager {
public:
    // The manager for "Vantra", created on first use; it lives until the process ends.
    static VTCoreDataManager& shared();

    // Stops the program when the resource bundle holds no readable model `modelName`.
    explicit VTCoreDataManager(std::string modelName);
    VTCoreDataManager(const VTCoreDataManager&) = delete;
    VTCoreDataManager& operator=(const VTCoreDataManager&) = delete;

    // The container's view context; its first read must happen on the main thread.
    std::shared_ptr<CoreData::NSManagedObjectContext> mainContext();
    void setMainContext(std::shared_ptr<CoreData::NSManagedObjectContext> context);
    // One background context for the whole process, made on first read from any thread.
    std::shared_ptr<CoreData::NSManagedObjectContext> backgroundContext();
    void setBackgroundContext(std::shared_ptr<CoreData::NSManagedObjectContext> context);

    // The main context on the main thread; elsewhere the background context, remembered in
    // the calling thread's dictionary under `contextKey`.
    std::shared_ptr<CoreData::NSManagedObjectContext> contextForThread();

    // Destroys every store that has a file and loads a fresh container; the kept contexts are
    // replaced by ones of the new container. Throws the first CoreData::Error of a store that
    // cannot be destroyed; the old container is then kept and `completion` never runs.
    // `completion` runs on the main queue with true when the new store loaded.
    void resetDataBase(std::function<void(bool)> completion);

    // The calling thread's dictionary (NSThread's threadDictionary).
    static std::map<std::string, std::any>& currentThreadDictionary();
    static constexpr const char* contextKey = "CoreDataManager_ManagedObjectContext";

private:
    void loadContainer(std::function<void(bool)> completion) VT_REQUIRES(mutex_);

    const std::string modelName_;
    std::shared_ptr<CoreData::NSManagedObjectModel> model_;
    Foundation::Mutex mutex_;
    std::shared_ptr<CoreData::NSPersistentContainer> container_ VT_GUARDED_BY(mutex_);
    std::shared_ptr<CoreData::NSManagedObjectContext> mainContext_ VT_GUARDED_BY(mutex_);
    std::shared_ptr<CoreData::NSManagedObjectContext> backgroundContext_ VT_GUARDED_BY(mutex_);
};

} // namespace VantraCore

#pragma once
// The Core Data stack in one object: a model, a coordinator, the descriptions of the stores to
// load (by default one SQLite file "<name>.sqlite" in the app's data folder), the main-queue
// view context and new private-queue background contexts.

#include "CoreData/Error.h"
#include "CoreData/NSManagedObjectContext.h"
#include "CoreData/NSManagedObjectModel.h"
#include "CoreData/NSPersistentStoreCoordinator.h"
#include "CoreData/NSPersistentStoreDescription.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/URL.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace CoreData {

class NSPersistentContainer {
public:
    using LoadHandler = std::function<void(const std::shared_ptr<NSPersistentStoreDescription>&,
                                           const std::optional<Error>&)>;

    // The model "<name>.momd" from the app's bundles; when there is none (logged), an empty
    // model, and loading the stores reports the missing model as the error.
    explicit NSPersistentContainer(std::string name);
    NSPersistentContainer(std::string name, std::shared_ptr<NSManagedObjectModel> model);
    NSPersistentContainer(const NSPersistentContainer&) = delete;
    NSPersistentContainer& operator=(const NSPersistentContainer&) = delete;

    // The folder default stores live in: the app's data folder.
    static Foundation::URL defaultDirectoryURL();

    const std::string& name() const { return name_; }
    const std::shared_ptr<NSManagedObjectModel>& managedObjectModel() const { return model_; }
    const std::shared_ptr<NSPersistentStoreCoordinator>& persistentStoreCoordinator() const {
        return coordinator_;
    }
    const std::vector<std::shared_ptr<NSPersistentStoreDescription>>& persistentStoreDescriptions() const {
        return descriptions_;
    }
    void
    setPersistentStoreDescriptions(std::vector<std::shared_ptr<NSPersistentStoreDescription>> descriptions) {
        descriptions_ = std::move(descriptions);
    }

    // Adds each described store, calling `handler` once per store with the error, if any. A
    // store added asynchronously is opened on the container's loading queue and its handler runs
    // there; otherwise both happen before this returns, on the calling thread.
    void loadPersistentStores(LoadHandler handler);

    // The main-queue context, made on first use (from any thread) and kept.
    std::shared_ptr<NSManagedObjectContext> viewContext();
    // A new private-queue context on the coordinator.
    std::shared_ptr<NSManagedObjectContext> newBackgroundContext();
    // Runs `work` on a new background context's queue.
    void performBackgroundTask(std::function<void(const std::shared_ptr<NSManagedObjectContext>&)> work);

private:
    std::string name_;
    std::shared_ptr<NSManagedObjectModel> model_;
    bool modelMissing_ = false;
    std::shared_ptr<NSPersistentStoreCoordinator> coordinator_;
    std::vector<std::shared_ptr<NSPersistentStoreDescription>> descriptions_;
    Foundation::DispatchQueue loadingQueue_;
    std::once_flag viewContextOnce_;
    std::shared_ptr<NSManagedObjectContext> viewContext_;
};

} // namespace CoreData

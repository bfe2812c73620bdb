/*
 * Keeps the container and its contexts behind one mutex. The constructor reads the model and
 * starts loading the stores, contexts are made when first asked for, and a reset swaps the
 * container together with the contexts already in use. Stores load asynchronously, so a context
 * can be handed out before its store is ready. Threads other than the main one share the
 * background context and check their remembered copy against it on each look-up, which is how they
 * move on after a reset.
 */
#include "VantraCore/Manager/VTCoreDataManager.h"

#include "Foundation/Bundle.h"
#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/FatalError.h"
#include "Foundation/Print.h"
#include "Foundation/Thread.h"

namespace VantraCore {

using CoreData::NSManagedObjectContext;

VTCoreDataManager& VTCoreDataManager::shared() {
    // Never destroyed: conversions on worker threads may still use it while the process exits.
    static auto* manager = new VTCoreDataManager("Vantra");
    return *manager;
}

VTCoreDataManager::VTCoreDataManager(std::string modelName) : modelName_(std::move(modelName)) {
    const auto url = Foundation::Bundle::module()->url(modelName_, "momd");
    // A missing model URL and an unreadable model both end as null, so one check below covers
    // both.
    model_ = url ? CoreData::NSManagedObjectModel::contentsOf(*url) : nullptr;
    if (!model_)
        Foundation::fatalError("There must be a valid Core Data model.");
    // No other thread can see the object yet; the lock is taken because container_ and
    // loadContainer are declared to need it.
    Foundation::MutexLock lock(mutex_);
    container_ = std::make_shared<CoreData::NSPersistentContainer>(modelName_, model_);
    loadContainer(nullptr);
}

void VTCoreDataManager::loadContainer(std::function<void(bool)> completion) {
    // Set before loading starts, since loading reads the options from these descriptions.
    for (const auto& description : container_->persistentStoreDescriptions())
        description->setShouldAddStoreAsynchronously(true);
    container_->loadPersistentStores([completion](const auto&, const std::optional<CoreData::Error>& error) {
        if (error)
            Foundation::debugPrint(
                {"Unresolved error " + error->description() + ", " + error->localizedDescription()});
        // Posted, not called in place, so a completion that asks for a context does not do so from
        // inside a call that holds mutex_.
        Foundation::DispatchQueue::main().async([completion, loaded = !error] {
            if (completion)
                completion(loaded);
        });
    });
}

std::shared_ptr<NSManagedObjectContext> VTCoreDataManager::mainContext() {
    Foundation::MutexLock lock(mutex_);
    if (!mainContext_) {
        // Checked only while no context is kept. Once one was made or set, other threads get the
        // pointer too, though work on it belongs on the main queue.
        if (!Foundation::Thread::isMainThread())
            Foundation::fatalError("Not on main thread");
        mainContext_ = container_->viewContext();
    }
    return mainContext_;
}

void VTCoreDataManager::setMainContext(std::shared_ptr<NSManagedObjectContext> context) {
    Foundation::MutexLock lock(mutex_);
    mainContext_ = std::move(context);
}

std::shared_ptr<NSManagedObjectContext> VTCoreDataManager::backgroundContext() {
    Foundation::MutexLock lock(mutex_);
    // Tested and made under the same lock, so two threads asking first at the same time get one
    // context.
    if (!backgroundContext_)
        backgroundContext_ = container_->newBackgroundContext();
    return backgroundContext_;
}

void VTCoreDataManager::setBackgroundContext(std::shared_ptr<NSManagedObjectContext> context) {
    Foundation::MutexLock lock(mutex_);
    backgroundContext_ = std::move(context);
}

// Each thread has its own map, so no lock is needed. The reference must stay on its thread and
// ends with it.
std::map<std::string, std::any>& VTCoreDataManager::currentThreadDictionary() {
    thread_local std::map<std::string, std::any> dictionary;
    return dictionary;
}

std::shared_ptr<NSManagedObjectContext> VTCoreDataManager::contextForThread() {
    if (Foundation::Thread::isMainThread())
        return mainContext();
    auto& dictionary = currentThreadDictionary();
    // Read before the look-up so the comparison uses the current context. If a thread remembers A
    // and a reset has made B, A no longer matches, and B is stored and returned.
    const auto background = backgroundContext();
    auto found = dictionary.find(contextKey);
    if (found != dictionary.end()) {
        // A context of a container that a reset replaced is not handed out again.
        const auto* stored = std::any_cast<std::shared_ptr<NSManagedObjectContext>>(&found->second);
        if (stored && *stored && *stored == background)
            return *stored;
    }
    dictionary[contextKey] = background;
    return background;
}

void VTCoreDataManager::resetDataBase(std::function<void(bool)> completion) {
    // Held for the whole reset, so no thread is given a context while the container is being
    // replaced.
    Foundation::MutexLock lock(mutex_);
    const auto coordinator = container_->persistentStoreCoordinator();
    // Runs before any member changes, so a throw leaves container and contexts in place, though
    // stores destroyed earlier in the loop stay destroyed. A store without a URL is skipped.
    for (const auto& store : coordinator->persistentStores()) {
        if (store->url())
            coordinator->destroyPersistentStore(*store->url(), store->type());
    }
    // The model read at creation, so the new store matches the objects already made from it.
    container_ = std::make_shared<CoreData::NSPersistentContainer>(modelName_, model_);
    // Contexts of the old container would keep working on destroyed stores.
    if (mainContext_)
        mainContext_ = container_->viewContext();
    // A context nobody has asked for stays null and is made from the new container on its first
    // read.
    if (backgroundContext_)
        backgroundContext_ = container_->newBackgroundContext();
    loadContainer(std::move(completion));
}

} // namespace VantraCore

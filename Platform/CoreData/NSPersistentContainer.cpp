/*
 * Builds a Core Data stack from a name: the model feeds the coordinator, the contexts made here
 * share that coordinator, and loadPersistentStores opens what descriptions_ lists. A failed model
 * lookup does not stop construction; it is remembered in modelMissing_ and handed to the load
 * handler. Contexts can be made before a store is loaded, but the coordinator's withStore throws
 * until one is.
 */
#include "CoreData/NSPersistentContainer.h"

#include "Foundation/ProcessInfo.h"

namespace CoreData {

namespace {
std::shared_ptr<NSManagedObjectModel> modelOrEmpty(const std::shared_ptr<NSManagedObjectModel>& model) {
    return model
               ? model
               : std::make_shared<NSManagedObjectModel>(std::vector<std::shared_ptr<NSEntityDescription>>{});
}
} // namespace

NSPersistentContainer::NSPersistentContainer(std::string name)
    : NSPersistentContainer(name, NSManagedObjectModel::named(name)) {}

// modelMissing_ tests the argument, since model_ is never null after modelOrEmpty. coordinator_ is
// built from model_, so model_ must stay declared before it in the class.
NSPersistentContainer::NSPersistentContainer(std::string name, std::shared_ptr<NSManagedObjectModel> model)
    : name_(std::move(name)), model_(modelOrEmpty(model)), modelMissing_(!model),
      coordinator_(std::make_shared<NSPersistentStoreCoordinator>(model_)),
      loadingQueue_("NSPersistentContainer.load") {
    const auto file = std::filesystem::path(defaultDirectoryURL().path()) / (name_ + ".sqlite");
    descriptions_.push_back(
        std::make_shared<NSPersistentStoreDescription>(Foundation::URL::fileURLWithPath(file.string())));
}

Foundation::URL NSPersistentContainer::defaultDirectoryURL() {
    return Foundation::URL::fileURLWithPath(Foundation::applicationDataDirectory().string());
}

void NSPersistentContainer::loadPersistentStores(LoadHandler handler) {
    for (const auto& description : descriptions_) {
        // The lambda holds copies and shared pointers rather than this, so a load still waiting on
        // the queue is unaffected by a later setPersistentStoreDescriptions.
        auto load = [coordinator = coordinator_, description, handler, missing = modelMissing_,
                     name = name_] {
            std::optional<Error> failure;
            if (missing) {
                failure = Error(Error::Code::persistentStoreOpen, "There is no model named " + name);
            } else {
                try {
                    coordinator->addPersistentStore(description->type(), description->url());
                } catch (const Error& error) {
                    // Kept as a value, so one store's failure reaches its handler and the loop
                    // still goes on to the next description.
                    failure = error;
                }
            }
            if (handler)
                handler(description, failure);
        };
        if (description->shouldAddStoreAsynchronously())
            loadingQueue_.async(std::move(load));
        else
            load();
    }
}

std::shared_ptr<NSManagedObjectContext> NSPersistentContainer::viewContext() {
    std::call_once(viewContextOnce_, [this] {
        viewContext_ = std::make_shared<NSManagedObjectContext>(
            NSManagedObjectContext::ConcurrencyType::mainQueueConcurrencyType);
        viewContext_->setPersistentStoreCoordinator(coordinator_);
    });
    return viewContext_;
}

std::shared_ptr<NSManagedObjectContext> NSPersistentContainer::newBackgroundContext() {
    auto context = std::make_shared<NSManagedObjectContext>(
        NSManagedObjectContext::ConcurrencyType::privateQueueConcurrencyType);
    context->setPersistentStoreCoordinator(coordinator_);
    return context;
}

void NSPersistentContainer::performBackgroundTask(
    std::function<void(const std::shared_ptr<NSManagedObjectContext>&)> work) {
    auto context = newBackgroundContext();
    // The lambda's own shared pointer keeps the context alive after this function returns, until
    // the work has run.
    context->perform([context, work = std::move(work)] { work(context); });
}

} // namespace CoreData

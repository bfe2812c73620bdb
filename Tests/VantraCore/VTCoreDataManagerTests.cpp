/*
 * Checks the Core Data stack: which context a thread gets, how saves climb from a child context to
 * the store, and how a reset replaces store and contexts. Stores load and completions arrive
 * later, so the tests drive the main run loop until a condition holds before they check it.
 * Several tests use the shared manager and its store; the reset tests make managers of their own
 * on a renamed copy of the model.
 */
#include "AppTestSupport/CoreTestSupport.h"

#include "VantraCore/Manager/NSManagedObjectContextExtensions.h"
#include "VantraCore/Manager/VTCoreDataManager.h"
#include "VantraCore/Models/CoreData/VTCodableConcept.h"
#include "VantraCore/Models/CoreData/VTCoding.h"

#include "CoreData/NSPersistentContainer.h"
#include "Foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

using namespace VantraCore;
using CoreData::NSManagedObjectContext;

namespace {

// Loading has finished once the coordinator lists a store; until then the context exists but has
// nowhere to save.
bool storeLoaded(const std::shared_ptr<NSManagedObjectContext>& context) {
    return !context->persistentStoreCoordinator()->persistentStores().empty();
}

template <class Work> void onOtherThread(Work work) {
    // Joins at once, so the work may use the caller's locals by reference. Each call gets a new
    // thread, and with it a thread dictionary without entries from earlier calls.
    std::thread(work).join();
}

// A resource bundle holding the app's data model under another name, so a manager of that
// name has a store of its own.
struct ModelBundle {
    explicit ModelBundle(const std::string& modelName)
        : bundle(CoreTestSupport::ScopedBundle::Role::module, {}) {
        const auto model = TestSupport::sourceDirectory() / "Resources/VantraCore_VantraCore/Vantra.momd";
        // A .momd is a directory, hence the recursive copy. The name must equal the one given to
        // the manager, which finds the model by it.
        std::filesystem::copy(model, bundle.path() / (modelName + ".momd"),
                              std::filesystem::copy_options::recursive);
        // Where the container puts its store by default; the tests use this path to see the file
        // and to get in the way of its removal.
        storePath = std::filesystem::path(CoreData::NSPersistentContainer::defaultDirectoryURL().path()) /
                    (modelName + ".sqlite");
    }
    CoreTestSupport::ScopedBundle bundle;
    std::filesystem::path storePath;
};

} // namespace

TEST(VTCoreDataManager, KeepsItsContexts) {
    auto& manager = VTCoreDataManager::shared();
    const auto main = manager.mainContext();
    // Read on the main thread first. Only after that may another thread ask for the main context,
    // as the last test of the file shows.
    EXPECT_EQ(main->concurrencyType(), NSManagedObjectContext::ConcurrencyType::mainQueueConcurrencyType);
    const auto background = manager.backgroundContext();
    EXPECT_EQ(background->concurrencyType(),
              NSManagedObjectContext::ConcurrencyType::privateQueueConcurrencyType);
    EXPECT_EQ(manager.backgroundContext(), background);
    // The contexts belong to the manager, not to the thread: another thread gets the same
    // pointers.
    onOtherThread([&] {
        EXPECT_EQ(manager.mainContext(), main);
        EXPECT_EQ(manager.backgroundContext(), background);
    });
}

TEST(VTCoreDataManager, ContextForThread) {
    auto& manager = VTCoreDataManager::shared();
    EXPECT_EQ(manager.contextForThread(), manager.mainContext());
    // On the main thread the main context is returned without being noted in the thread's
    // dictionary.
    EXPECT_EQ(VTCoreDataManager::currentThreadDictionary().count(VTCoreDataManager::contextKey), 0u);
    onOtherThread([&] {
        const auto context = manager.contextForThread();
        EXPECT_EQ(context, manager.backgroundContext());
        auto& dictionary = VTCoreDataManager::currentThreadDictionary();
        // Other threads get the background context, and it is stored under the key for the next
        // call.
        EXPECT_EQ(
            std::any_cast<std::shared_ptr<NSManagedObjectContext>>(dictionary[VTCoreDataManager::contextKey]),
            context);
        EXPECT_EQ(manager.contextForThread(), context);
    });
    onOtherThread([&] {
        auto& dictionary = VTCoreDataManager::currentThreadDictionary();
        // An entry of a wrong type under the key must neither be returned nor throw; it is
        // replaced by the context.
        dictionary[VTCoreDataManager::contextKey] = std::string("not a context");
        EXPECT_EQ(manager.contextForThread(), manager.backgroundContext());
        // The pointer form of any_cast gives null on a type mismatch, where the reference form
        // would throw.
        EXPECT_TRUE(std::any_cast<std::shared_ptr<NSManagedObjectContext>>(
            &dictionary[VTCoreDataManager::contextKey]));
    });
}

TEST(VTCoreDataManager, EntityObjectsBelongToNoContext) {
    auto concept_ = VTCodableConcept::make();
    auto coding = VTCoding::make();
    coding->code = "207Q00000X";
    concept_->text = "Family Medicine";
    concept_->codings.add(coding);
    EXPECT_EQ(concept_->entity()->name(), "VTCodableConcept");
    // Objects from make() have an entity but no context, so creating and linking them leaves
    // nothing to save.
    EXPECT_FALSE(concept_->managedObjectContext());
    EXPECT_FALSE(coding->managedObjectContext());
    // Only the concept's side was set above; the inverse relationship was filled in along with it.
    EXPECT_EQ(coding->codableConcept.get(), concept_);
    EXPECT_FALSE(VTCoreDataManager::shared().backgroundContext()->hasChanges());
    EXPECT_EQ(VTCoding::fetchRequest().entityName(), "VTCoding");
}

TEST(VTCoreDataManager, UnknownEntityGivesAnEmptyDescription) {
    // Copied, because entityName() hands out the stored name itself and the next line overwrites
    // it.
    const auto original = VTCoding::entityName();
    VTCoding::entityName() = "NoSuchEntity";
    const auto description = VTCoding::entityDescription();
    // Restored before the first assertion: a failing ASSERT returns from the test and would leave
    // the wrong name for all later ones.
    VTCoding::entityName() = original;
    ASSERT_TRUE(description);
    // An unknown name gives a description without name and attributes, not a null pointer.
    EXPECT_EQ(description->name(), "");
    EXPECT_TRUE(description->attributes().empty());
}

TEST(VTCoreDataManager, SavesUpTheParentChain) {
    auto& manager = VTCoreDataManager::shared();
    const auto background = manager.backgroundContext();
    // The store must be there before the first save, or the save could fail for want of one.
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return storeLoaded(background); }));

    std::atomic<int> calls = 0;
    std::optional<CoreData::Error> result;
    // The result is written before the count is raised, and the count is raised on the main run
    // loop. Once runUntil sees the new count, the result can be read, and the loop has been given
    // work that lets it check the condition again.
    auto record = [&](const std::optional<CoreData::Error>& error) {
        result = error;
        Foundation::RunLoop::main().perform([&] { ++calls; });
    };
    // Nothing has changed yet; the completion must be called all the same, without an error.
    saveChanges(background, record);
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return calls == 1; }));
    EXPECT_FALSE(result);

    auto child = std::make_shared<NSManagedObjectContext>(
        NSManagedObjectContext::ConcurrencyType::privateQueueConcurrencyType);
    // The child has no store of its own. Its save only moves the change into the background
    // context, which must be saved in turn to reach the store.
    child->setParent(background);
    auto coding = CoreData::NSManagedObject::make<VTCoding>(VTCoding::entityDescription(), child);
    coding->code = "95014";
    saveChanges(child, record);
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return calls == 2; }));
    EXPECT_FALSE(result);
    EXPECT_FALSE(child->hasChanges());
    // A clean parent shows that the save went on past the child.
    EXPECT_FALSE(background->hasChanges());
    std::size_t saved = 0;
    // The context is used on its own queue. The count of 1 holds only while no other test has
    // saved a VTCoding to the shared store.
    background->performAndWait([&] { saved = background->count(VTCoding::fetchRequest()); });
    EXPECT_EQ(saved, 1u);
    // Runs what is still queued, so a second completion for the parent's save would show in the
    // count.
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(calls, 2); // once for the whole chain
}

TEST(VTCoreDataManager, FailedSaveReachesTheCompletion) {
    auto orphan = std::make_shared<NSManagedObjectContext>(
        NSManagedObjectContext::ConcurrencyType::privateQueueConcurrencyType);
    // This coordinator knows the model but has no store added, so the pending object cannot be
    // written and the save fails.
    orphan->setPersistentStoreCoordinator(std::make_shared<CoreData::NSPersistentStoreCoordinator>(
        VTCoreDataManager::shared().backgroundContext()->managedObjectModel()));
    CoreData::NSManagedObject::make<VTCoding>(VTCoding::entityDescription(), orphan);
    std::atomic<bool> done = false;
    std::optional<CoreData::Error> result;
    saveChanges(orphan, [&](const std::optional<CoreData::Error>& error) {
        result = error;
        done = true;
    });
    // Empty work that waits its turn behind the save on the context's queue; when it returns, the
    // completion has run and its result can be read.
    orphan->performAndWait([] {});
    ASSERT_TRUE(done);
    ASSERT_TRUE(result);
    // A failed save keeps the object pending and does not discard it.
    EXPECT_TRUE(orphan->hasChanges());
}

TEST(VTCoreDataManager, ResetReplacesStoreAndContexts) {
    // Declared before the manager, so the model files outlive it.
    ModelBundle model("ResetTest");
    VTCoreDataManager manager("ResetTest");
    // Both old contexts are held through the reset. Their addresses therefore cannot be reused,
    // and a different pointer really means a new context.
    const auto oldBackground = manager.backgroundContext();
    const auto oldMain = manager.mainContext();
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return storeLoaded(oldBackground); }));
    ASSERT_TRUE(std::filesystem::exists(model.storePath));

    // Empty until the completion runs, which tells "not called yet" from "called with false".
    std::optional<bool> loaded;
    manager.resetDataBase([&](bool success) { loaded = success; });
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);
    EXPECT_NE(manager.backgroundContext(), oldBackground);
    EXPECT_NE(manager.mainContext(), oldMain);
    // When the completion reports success the new store is already loaded; no further waiting is
    // needed.
    EXPECT_TRUE(storeLoaded(manager.backgroundContext()));
    EXPECT_TRUE(std::filesystem::exists(model.storePath));
}

TEST(VTCoreDataManager, FailedResetKeepsTheContainer) {
    ModelBundle model("ResetFailure");
    VTCoreDataManager manager("ResetFailure");
    const auto background = manager.backgroundContext();
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return storeLoaded(background); }));
    // A journal that cannot be removed.
    std::filesystem::create_directories(model.storePath.string() + "-journal/busy");

    bool called = false;
    // The failure is thrown from the call itself. It is not reported as false through the
    // completion, which the drained run loop below confirms was not queued either.
    EXPECT_THROW(manager.resetDataBase([&](bool) { called = true; }), CoreData::Error);
    Foundation::RunLoop::main().drain();
    EXPECT_FALSE(called);
    // The manager goes on with the container it had, so its context is still the same object.
    EXPECT_EQ(manager.backgroundContext(), background);
}

TEST(VTCoreDataManagerDeathTest, StopsWithoutAModel) {
    // In this style the child process runs the test binary afresh up to the statement, instead of
    // going on from a fork, which is unreliable once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty bundle is set up inside the statement, so only the child process is without a
    // model.
    EXPECT_DEATH(
        {
            CoreTestSupport::ScopedBundle empty(CoreTestSupport::ScopedBundle::Role::module, {});
            VTCoreDataManager manager("Vantra");
        },
        "There must be a valid Core Data model.");
}

TEST(VTCoreDataManagerDeathTest, FirstMainContextReadOffTheMainThreadStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The manager is new and its main context has not been read before, so the first read falls on
    // the other thread. Reading it once on the main thread beforehand would make the same call
    // pass.
    EXPECT_DEATH(
        {
            VTCoreDataManager manager("Vantra");
            onOtherThread([&] { manager.mainContext(); });
        },
        "Not on main thread");
}

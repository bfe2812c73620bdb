/*
 * Takes a container through its whole life: loading a store, saving and fetching through contexts,
 * refusing unsuitable files and destroying the store. Loading comes first, then work runs on a
 * context's queue through perform or performAndWait, and a save moves the changes to the store or
 * to a parent context. Tests that keep the default data folder share one Vantra.sqlite within a
 * process, so a test that counts rows needs a folder or store of its own, or has to account for
 * what ran before it.
 */
#include "TestModel.h"

#include "CoreData/NSPersistentContainer.h"

#include "Foundation/FatalError.h"
#include "Foundation/ProcessInfo.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>
#include <sys/stat.h>

using namespace CoreData;
using namespace CoreDataTesting;

namespace {

// Ties entity names to the typed classes, so that a fetch, which creates its objects from stored
// rows, can hand them out as VTCodableConcept and VTCoding.
struct Registration {
    Registration() {
        NSManagedObject::registerSubclass<VTCodableConcept>("VTCodableConcept");
        NSManagedObject::registerSubclass<VTCoding>("VTCoding");
    }
};
// Its constructor runs during static initialization, so both registrations are in place before a
// test body starts.
const Registration registration;

// Reads in binary mode so that the bytes compare unaltered. A file that cannot be opened gives an
// empty string, not an error.
std::string fileContents(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Loads the container's stores synchronously and returns the first error, if any.
std::optional<Error> loadNow(NSPersistentContainer& container) {
    std::optional<Error> failure;
    // The handler writes to a local by reference, so this helper fits only descriptions that load
    // synchronously. With an asynchronous one, the function could return before the handler ran.
    container.loadPersistentStores([&](const auto&, const std::optional<Error>& error) {
        if (error && !failure)
            failure = error;
    });
    return failure;
}

// Inserts a concept and one coding per code into the context and leaves them unsaved, so it has to
// be called on the context's queue. The codes C1 and C2, for example, give three inserted objects,
// with the codings kept in that order.
std::shared_ptr<VTCodableConcept> makeConcept(const std::shared_ptr<NSManagedObjectContext>& context,
                                              const std::string& text,
                                              std::initializer_list<const char*> codes) {
    auto concept_ = NSManagedObject::make<VTCodableConcept>(
        NSEntityDescription::entity("VTCodableConcept", context), context);
    concept_->text = text;
    for (const char* code : codes) {
        auto coding =
            NSManagedObject::make<VTCoding>(NSEntityDescription::entity("VTCoding", context), context);
        coding->code = code;
        concept_->addCodingsObject(coding);
    }
    return concept_;
}

} // namespace

TEST(NSPersistentContainerTests, LoadsTheSQLiteStoreAsynchronouslyIntoTheDataFolder) {
    NSPersistentContainer container("Vantra", vantraModel());
    ASSERT_EQ(container.persistentStoreDescriptions().size(), 1u);
    const auto description = container.persistentStoreDescriptions().front();
    EXPECT_EQ(description->type(), NSSQLiteStoreType);
    const auto file = Foundation::applicationDataDirectory() / "Vantra.sqlite";
    EXPECT_EQ(description->url()->path(), file.string());
    // The description is shared with the container, so changing it here, before loading, is enough
    // to make the load asynchronous.
    description->setShouldAddStoreAsynchronously(true);

    std::promise<std::pair<bool, bool>> loaded; // (no error, on the calling thread)
    container.loadPersistentStores([&](const auto& store, const std::optional<Error>& error) {
        EXPECT_EQ(store, description);
        loaded.set_value({!error, Foundation::Thread::isMainThread()});
    });
    // Blocks the main thread until the handler has run. A handler that was posted to the main
    // queue instead would never get its turn, and the test would hang here.
    const auto [succeeded, onMainThread] = loaded.get_future().get();
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(onMainThread);

    const auto stores = container.persistentStoreCoordinator()->persistentStores();
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0]->type(), NSSQLiteStoreType);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // st_mode also carries the file type, so the mask keeps just the permission bits. 0600 lets
    // the owner read and write and gives nobody else access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(NSPersistentContainerTests, BackgroundContextSavesOnItsQueueAndAnotherContainerReadsItBack) {
    {
        // The container lives in its own block, so it is gone before the file is opened again and
        // the data checked below must come from disk.
        NSPersistentContainer container("Vantra", vantraModel());
        ASSERT_FALSE(loadNow(container));
        const auto context = container.newBackgroundContext();
        EXPECT_EQ(context->concurrencyType(),
                  NSManagedObjectContext::ConcurrencyType::privateQueueConcurrencyType);
        // Carries nullopt after a successful save and the error text after a failed one, so a
        // failure shows its reason in the test output.
        std::promise<std::optional<std::string>> saved;
        // perform does not wait, and the block captures locals by reference. Waiting on the future
        // below keeps them alive for as long as the block needs them.
        context->perform([&] {
            EXPECT_TRUE(context->queue().isCurrent());
            makeConcept(context, "Cardiology", {"C1", "C2"});
            EXPECT_TRUE(context->hasChanges());
            try {
                context->save();
                saved.set_value(std::nullopt);
            } catch (const Error& error) {
                saved.set_value(error.localizedDescription());
            }
        });
        EXPECT_EQ(saved.get_future().get(), std::nullopt);
        context->performAndWait([&] { EXPECT_FALSE(context->hasChanges()); });
    }

    NSPersistentContainer reopened("Vantra", vantraModel());
    ASSERT_FALSE(loadNow(reopened));
    const auto context = reopened.newBackgroundContext();
    context->performAndWait([&] {
        const auto concepts = context->fetch(NSFetchRequest<VTCodableConcept>("VTCodableConcept"));
        ASSERT_EQ(concepts.size(), 1u);
        EXPECT_EQ(concepts[0]->text.get(), "Cardiology");
        const auto codings = concepts[0]->codings.get();
        ASSERT_EQ(codings.size(), 2u);
        EXPECT_EQ(codings[0]->code.get(), "C1");
        // Following the inverse gives the very object that was fetched, because a context holds
        // one object per row.
        EXPECT_EQ(codings[1]->codableConcept.get(), concepts[0]);
        EXPECT_EQ(context->count(NSFetchRequest<>("VTCoding")), 2u);

        // Changing and deleting fetched objects is saved too; the deleted coding leaves its concept.
        concepts[0]->text = "Cardiology (adult)";
        context->deleteObject(codings[0]);
        // The coding leaves the set as soon as it is deleted, before the save.
        EXPECT_EQ(concepts[0]->codings.count(), 1u);
        context->save();
        // Resetting detaches the objects the context had handed out. The old pointers stay usable
        // but have no context, and the next fetch creates new objects from the store, which shows
        // that the edits were really saved.
        context->reset();
        EXPECT_EQ(concepts[0]->managedObjectContext(), nullptr);
        const auto again = context->fetch(NSFetchRequest<VTCodableConcept>("VTCodableConcept"));
        EXPECT_NE(again[0], concepts[0]);
        EXPECT_EQ(again[0]->text.get(), "Cardiology (adult)");
        EXPECT_EQ(again[0]->codings.count(), 1u);
    });
}

TEST(NSPersistentContainerTests, FailedSaveKeepsTheChangesAndWritesNothing) {
    NSPersistentContainer container("Vantra", vantraModel());
    // Replaces the default SQLite description and has to be set before loading. The in-memory
    // store starts empty, so the counts below are exact.
    auto memory = std::make_shared<NSPersistentStoreDescription>();
    memory->setType(NSInMemoryStoreType);
    container.setPersistentStoreDescriptions({memory});
    ASSERT_FALSE(loadNow(container));
    const auto context = container.newBackgroundContext();
    context->performAndWait([&] {
        auto concept_ = makeConcept(context, "Dermatology", {});
        // A coding that belongs to no context cannot be saved with the concept that holds it.
        concept_->addCodingsObject(
            NSManagedObject::make<VTCoding>(NSEntityDescription::entity("VTCoding", context)));
        try {
            context->save();
            ADD_FAILURE();
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), Error::Code::managedObjectValidation);
            // The message names the entity and the property at fault, which is how a failed save
            // can be traced to its object.
            EXPECT_NE(error.localizedDescription().find("VTCodableConcept.codings"), std::string::npos);
        }
        EXPECT_TRUE(context->hasChanges());
        // The concept is still waiting to be inserted, and the count leaves it out: what is
        // counted here is in the store, and the failed save put nothing there.
        EXPECT_EQ(context->count(NSFetchRequest<>("VTCodableConcept")), 0u);

        auto hours = NSManagedObject::make(NSEntityDescription::entity("VTHoursOfOperationModel", context));
        context->insert(hours);
        // Clearing the value removes the model's default of false and leaves a required attribute
        // empty, so the next save has to fail.
        hours->setValue(std::monostate{}, "allDay");
        // Takes the concept that cannot be saved out of the way, leaving the missing allDay as the
        // reason for the failure. After it is filled in, the same context saves without being
        // reset.
        context->deleteObject(concept_);
        EXPECT_THROW(context->save(), Error);
        hours->setValue(true, "allDay");
        context->save();
        EXPECT_EQ(context->count(NSFetchRequest<>("VTHoursOfOperationModel")), 1u);
    });
}

TEST(NSPersistentContainerTests, ChildContextSavesIntoItsParent) {
    // Counts what this test saved, so the store must not hold what earlier tests of the process left.
    TestSupport::ScopedDataFolder folder;
    NSPersistentContainer container("Vantra", vantraModel());
    ASSERT_FALSE(loadNow(container));
    const auto parent = container.newBackgroundContext();
    // Made without the container, so it has neither a store nor a model until setParent links it
    // to a context that does.
    const auto child = std::make_shared<NSManagedObjectContext>(
        NSManagedObjectContext::ConcurrencyType::privateQueueConcurrencyType);
    child->setParent(parent);
    EXPECT_EQ(child->managedObjectModel(), container.managedObjectModel());
    child->performAndWait([&] {
        makeConcept(child, "Neurology", {"N"});
        child->save();
        EXPECT_FALSE(child->hasChanges());
    });
    EXPECT_TRUE(parent->hasChanges());
    // The concept and its one coding have moved up as pending insertions. They reach the store
    // when the parent itself saves, and a new background context can count them after that.
    EXPECT_EQ(parent->insertedObjects().size(), 2u);
    parent->performAndWait([&] { parent->save(); });
    EXPECT_EQ(container.newBackgroundContext()->count(NSFetchRequest<>("VTCoding")), 1u);
}

TEST(NSPersistentContainerTests, ViewContextIsOneMainQueueContext) {
    NSPersistentContainer container("Vantra", vantraModel());
    const auto view = container.viewContext();
    EXPECT_EQ(view, container.viewContext());
    EXPECT_EQ(view->concurrencyType(), NSManagedObjectContext::ConcurrencyType::mainQueueConcurrencyType);
    bool ran = false;
    // A block for the main queue waits until the main run loop is run, so the test has to pump the
    // loop before it looks at ran.
    view->perform([&] { ran = Foundation::Thread::isMainThread(); });
    Foundation::RunLoop::main().runUntil([&] { return ran; });
    EXPECT_TRUE(ran);
    EXPECT_NE(container.newBackgroundContext(), container.newBackgroundContext());
}

TEST(NSPersistentContainerTests, ForeignOrIncompatibleStoreFilesAreErrorsAndStayUntouched) {
    const auto file = Foundation::applicationDataDirectory() / "Vantra.sqlite";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // container tries to open the file.
    std::ofstream(file, std::ios::binary) << "not a database, but someone's data";
    NSPersistentContainer container("Vantra", vantraModel());
    auto failure = loadNow(container);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), Error::Code::persistentStoreOpen);
    // 134080 is the number behind persistentStoreOpen, and callers that log the description rely
    // on seeing it.
    EXPECT_NE(failure->description().find("Code=134080"), std::string::npos);
    EXPECT_EQ(fileContents(file), "not a database, but someone's data");
    EXPECT_TRUE(container.persistentStoreCoordinator()->persistentStores().empty());

    // A store written with another model is refused, not rewritten.
    std::filesystem::remove(file);
    NSPersistentContainer first("Vantra", vantraModel());
    ASSERT_FALSE(loadNow(first));
    const auto other = NSManagedObjectModel::fromJSON(
        R"({"formatVersion": 1, "entities": [{"name": "A", "attributes": [{"name": "x", "type": "String"}]}]})",
        "o");
    // The same container name leads to the same file, so this load meets a store written with the
    // Vantra model while its own model knows nothing but entity A.
    NSPersistentContainer second("Vantra", other);
    failure = loadNow(second);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), Error::Code::persistentStoreIncompatibleVersionHash);
}

TEST(NSPersistentContainerTests, DestroyingAStoreRemovesItsFileAndTheStore) {
    NSPersistentContainer container("Vantra", vantraModel());
    ASSERT_FALSE(loadNow(container));
    const auto coordinator = container.persistentStoreCoordinator();
    // Copied out first, because the store that holds this URL is removed from the coordinator by
    // the next call.
    const auto url = *coordinator->persistentStores().front()->url();
    coordinator->destroyPersistentStore(url, NSSQLiteStoreType);
    EXPECT_TRUE(coordinator->persistentStores().empty());
    EXPECT_FALSE(std::filesystem::exists(url.path()));
    // With no store left, counting is an error and does not quietly answer zero.
    EXPECT_THROW(container.newBackgroundContext()->count(NSFetchRequest<>("VTCoding")), Error);
    // Destroying what is already gone is no error.
    EXPECT_NO_THROW(coordinator->destroyPersistentStore(url, NSSQLiteStoreType));
}

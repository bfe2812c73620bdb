#pragma once
// A scratch pad of managed objects: it tracks what was inserted, changed and deleted and
// saves that to its parent context or, without a parent, to its coordinator's store. Each
// context has its own queue (the main queue, or a private serial queue) where `perform`
// runs work; its bookkeeping is guarded, so `hasChanges` may be asked from any thread.

#include "CoreData/NSFetchRequest.h"
#include "CoreData/NSManagedObject.h"
#include "CoreData/NSPersistentStoreCoordinator.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/DispatchQueue.h"

#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

namespace CoreData {

class NSManagedObjectContext : public std::enable_shared_from_this<NSManagedObjectContext> {
public:
    enum class ConcurrencyType { mainQueueConcurrencyType, privateQueueConcurrencyType };

    explicit NSManagedObjectContext(ConcurrencyType type);
    ~NSManagedObjectContext();
    NSManagedObjectContext(const NSManagedObjectContext&) = delete;
    NSManagedObjectContext& operator=(const NSManagedObjectContext&) = delete;

    ConcurrencyType concurrencyType() const { return type_; }
    const Foundation::DispatchQueue& queue() const { return queue_; }
    std::shared_ptr<NSPersistentStoreCoordinator> persistentStoreCoordinator() const;
    void setPersistentStoreCoordinator(std::shared_ptr<NSPersistentStoreCoordinator> coordinator);
    std::shared_ptr<NSManagedObjectContext> parent() const;
    void setParent(std::shared_ptr<NSManagedObjectContext> parent);
    // The coordinator's model, through the parents when this context has no coordinator.
    std::shared_ptr<NSManagedObjectModel> managedObjectModel() const;

    // Runs `work` later on the context's queue; the context stays alive until it has run.
    void perform(std::function<void()> work);
    // Runs `work` on the context's queue and waits (at once when already there).
    void performAndWait(const std::function<void()>& work);

    void insert(const std::shared_ptr<NSManagedObject>& object);
    // Marks the object for deletion and clears its inverse relationships (the nullify rule);
    // an object inserted and not yet saved is simply forgotten.
    void deleteObject(const std::shared_ptr<NSManagedObject>& object);

    bool hasChanges() const;
    std::vector<std::shared_ptr<NSManagedObject>> insertedObjects() const;
    std::vector<std::shared_ptr<NSManagedObject>> updatedObjects() const;
    std::vector<std::shared_ptr<NSManagedObject>> deletedObjects() const;

    // Commits the changes to the parent context or the store. Throws Error
    // (managedObjectValidation for a required value that is unset or an object related to one
    // outside the context; persistentStoreSave when no store can take them); after a failure
    // the changes are still pending.
    void save();
    // Forgets every object and pending change; the objects no longer belong to a context.
    void reset();

    // The saved objects of the request's entity (and the objects they lead to), registered in
    // this context. Throws Error when no store is loaded or a row cannot be read.
    template <class T> std::vector<std::shared_ptr<T>> fetch(const NSFetchRequest<T>& request) {
        std::vector<std::shared_ptr<T>> result;
        for (auto& object : fetchObjects(request.entityName(), request.fetchLimit()))
            if (auto typed = std::dynamic_pointer_cast<T>(object))
                result.push_back(std::move(typed));
        return result;
    }
    template <class T> std::size_t count(const NSFetchRequest<T>& request) {
        return fetchObjects(request.entityName(), request.fetchLimit()).size();
    }

private:
    friend class NSManagedObject;

    // Objects in the order they joined a set, with fast membership tests.
    struct ObjectList {
        std::vector<std::shared_ptr<NSManagedObject>> objects;
        std::unordered_set<const NSManagedObject*> members;
        bool contains(const NSManagedObject* object) const { return members.count(object) != 0; }
        void add(std::shared_ptr<NSManagedObject> object);
        void remove(const NSManagedObject* object);
        void clear();
    };

    void objectDidChange(NSManagedObject& object);
    std::vector<std::shared_ptr<NSManagedObject>> fetchObjects(const std::string& entityName,
                                                               std::size_t limit);
    void validateForSave() const VT_REQUIRES(mutex_);
    void saveToParent(NSManagedObjectContext& parent) VT_REQUIRES(mutex_);
    void detachAll() VT_REQUIRES(mutex_);

    const ConcurrencyType type_;
    const Foundation::DispatchQueue queue_;
    // Recursive: a locked member calls others (save asks hasChanges; a delete's relationship
    // changes report back through objectDidChange).
    mutable Foundation::RecursiveMutex mutex_;
    std::shared_ptr<NSPersistentStoreCoordinator> coordinator_ VT_GUARDED_BY(mutex_);
    std::shared_ptr<NSManagedObjectContext> parent_ VT_GUARDED_BY(mutex_);
    ObjectList inserted_ VT_GUARDED_BY(mutex_);
    ObjectList updated_ VT_GUARDED_BY(mutex_);
    ObjectList deleted_ VT_GUARDED_BY(mutex_);
    // Saved objects by store row.
    std::map<std::int64_t, std::shared_ptr<NSManagedObject>> registered_ VT_GUARDED_BY(mutex_);
};

} // namespace CoreData

/*
 * Keeps pending work in three ordered lists of inserted, updated and deleted objects, plus a map
 * of saved objects by store row. Objects join the lists through insert, deleteObject and
 * objectDidChange; save checks the first two lists, then hands everything to the parent context or
 * writes it to the store, and clears the lists last. A fetch finds the coordinator through the
 * parents if need be and reuses objects already in the map. One recursive mutex guards this state,
 * and a child locks its own mutex before its parent's, so a parent must not call into a child
 * while locked.
 */
#include "CoreData/NSManagedObjectContext.h"

#include "CoreData/Error.h"

#include <deque>

namespace CoreData {

namespace {
using Foundation::RecursiveMutexLock;

Foundation::DispatchQueue queueFor(NSManagedObjectContext::ConcurrencyType type) {
    if (type == NSManagedObjectContext::ConcurrencyType::mainQueueConcurrencyType)
        return Foundation::DispatchQueue::main();
    // Each private context gets a queue object of its own here, while main-queue contexts share
    // the main one.
    return Foundation::DispatchQueue("NSManagedObjectContext");
}
} // namespace

void NSManagedObjectContext::ObjectList::add(std::shared_ptr<NSManagedObject> object) {
    // The set decides whether the object is new, so a repeated add keeps its first place in the
    // order. The set holds raw pointers that stay valid because the vector owns the objects, so
    // the two must change together.
    if (members.insert(object.get()).second)
        objects.push_back(std::move(object));
}

void NSManagedObjectContext::ObjectList::remove(const NSManagedObject* object) {
    // The set answers first, which spares the linear scan of the vector for an object that is not
    // listed.
    if (members.erase(object) == 0)
        return;
    std::erase_if(objects, [&](const auto& item) { return item.get() == object; });
}

void NSManagedObjectContext::ObjectList::clear() {
    objects.clear();
    members.clear();
}

NSManagedObjectContext::NSManagedObjectContext(ConcurrencyType type) : type_(type), queue_(queueFor(type)) {}

NSManagedObjectContext::~NSManagedObjectContext() = default;

std::shared_ptr<NSPersistentStoreCoordinator> NSManagedObjectContext::persistentStoreCoordinator() const {
    RecursiveMutexLock lock(mutex_);
    // An own coordinator wins over the parent's. With a grandchild, child and root where just the
    // root has one, the call climbs two levels, taking each context's lock on the way up.
    if (coordinator_ || !parent_)
        return coordinator_;
    return parent_->persistentStoreCoordinator();
}

void NSManagedObjectContext::setPersistentStoreCoordinator(
    std::shared_ptr<NSPersistentStoreCoordinator> coordinator) {
    RecursiveMutexLock lock(mutex_);
    coordinator_ = std::move(coordinator);
}

std::shared_ptr<NSManagedObjectContext> NSManagedObjectContext::parent() const {
    RecursiveMutexLock lock(mutex_);
    return parent_;
}

void NSManagedObjectContext::setParent(std::shared_ptr<NSManagedObjectContext> parent) {
    RecursiveMutexLock lock(mutex_);
    parent_ = std::move(parent);
}

std::shared_ptr<NSManagedObjectModel> NSManagedObjectContext::managedObjectModel() const {
    const auto coordinator = persistentStoreCoordinator();
    return coordinator ? coordinator->managedObjectModel() : nullptr;
}

void NSManagedObjectContext::perform(std::function<void()> work) {
    queue_.async([self = shared_from_this(), work = std::move(work)] { work(); });
}

void NSManagedObjectContext::performAndWait(const std::function<void()>& work) {
    // Waiting on a serial queue from work already running on it would never end, so nested calls
    // run the work directly.
    if (queue_.isCurrent())
        work();
    else
        queue_.sync(work);
}

void NSManagedObjectContext::insert(const std::shared_ptr<NSManagedObject>& object) {
    RecursiveMutexLock lock(mutex_);
    const auto owner = object->context_.lock();
    // An object that is already here is not listed again; inserting it after deleteObject
    // withdraws the pending deletion.
    if (owner.get() == this) {
        if (deleted_.contains(object.get()))
            deleted_.remove(object.get());
        return;
    }
    if (owner)
        throw Error(Error::Code::coreData,
                    "An object of " + object->entity()->name() + " is in another context");
    // The back pointer is weak, so an object does not keep its context alive. The context itself
    // must be owned by a shared_ptr, or weak_from_this yields an empty pointer and the object
    // seems to belong nowhere.
    object->context_ = weak_from_this();
    inserted_.add(object);
}

void NSManagedObjectContext::deleteObject(const std::shared_ptr<NSManagedObject>& object) {
    RecursiveMutexLock lock(mutex_);
    if (object->context_.lock().get() != this)
        return;
    // Relationships are cleared while the object still belongs to this context. Those without an
    // inverse are left as they are, since no other object refers back through them.
    for (const auto& relationship : object->entity()->relationships()) {
        if (relationship.inverseRelationshipName.empty())
            continue;
        if (relationship.isToMany) {
            // objects returns a vector by value, so removing targets inside the loop does not
            // disturb the iteration.
            for (const auto& target : object->objects(relationship.name))
                object->removeObject(target, relationship.name);
        } else {
            object->setObject(nullptr, relationship.name);
        }
    }
    // This has to follow the loop above, whose relationship changes can put the object into the
    // updated list.
    updated_.remove(object.get());
    // The store has no row for an unsaved insert, so there is nothing to delete there and the
    // object just leaves the context.
    if (inserted_.contains(object.get())) {
        inserted_.remove(object.get());
        object->context_.reset();
    } else {
        deleted_.add(object);
    }
}

void NSManagedObjectContext::objectDidChange(NSManagedObject& object) {
    RecursiveMutexLock lock(mutex_);
    // An inserted object is saved whole anyway and a deleted one is not written, so neither is
    // listed as updated. This also keeps save from passing the same object to the store twice.
    if (!inserted_.contains(&object) && !deleted_.contains(&object))
        updated_.add(object.shared_from_this());
}

bool NSManagedObjectContext::hasChanges() const {
    RecursiveMutexLock lock(mutex_);
    return !inserted_.objects.empty() || !updated_.objects.empty() || !deleted_.objects.empty();
}

std::vector<std::shared_ptr<NSManagedObject>> NSManagedObjectContext::insertedObjects() const {
    RecursiveMutexLock lock(mutex_);
    // The caller gets a copy and can walk it while the context goes on changing.
    return inserted_.objects;
}

std::vector<std::shared_ptr<NSManagedObject>> NSManagedObjectContext::updatedObjects() const {
    RecursiveMutexLock lock(mutex_);
    return updated_.objects;
}

std::vector<std::shared_ptr<NSManagedObject>> NSManagedObjectContext::deletedObjects() const {
    RecursiveMutexLock lock(mutex_);
    return deleted_.objects;
}

void NSManagedObjectContext::validateForSave() const {
    auto invalid = [](const NSManagedObject& object, const std::string& property,
                      const std::string& problem) {
        return Error(Error::Code::managedObjectValidation,
                     object.entity()->name() + "." + property + " " + problem + "; nothing was saved");
    };
    auto inThisContext = [&](const std::shared_ptr<NSManagedObject>& target) VT_REQUIRES(mutex_) {
        return target->context_.lock().get() == this && !deleted_.contains(target.get());
    };
    // Deleted objects are not checked, as their values are not going to be written.
    for (const auto* list : {&inserted_, &updated_}) {
        for (const auto& object : list->objects) {
            const auto& entity = *object->entity();
            // Index 0 is the unset value. The index i is shared by the entity's descriptions and
            // the object's values, so both must keep the same order.
            for (std::size_t i = 0; i < entity.attributes().size(); ++i)
                if (!entity.attributes()[i].isOptional && object->attributes_[i].index() == 0)
                    throw invalid(*object, entity.attributes()[i].name, "is required");
            for (std::size_t i = 0; i < entity.relationships().size(); ++i) {
                const auto& relationship = entity.relationships()[i];
                // To-many targets are copied from the slot and a to-one target is added through
                // linkedObject, so one loop can check both kinds.
                std::vector<std::shared_ptr<NSManagedObject>> targets = object->links_[i].many;
                if (const auto target = object->linkedObject(i))
                    targets.push_back(target);
                // An empty to-many relationship passes even when it is not optional; just the
                // to-one kind is required here.
                if (!relationship.isToMany && !relationship.isOptional && targets.empty())
                    throw invalid(*object, relationship.name, "is required");
                for (const auto& target : targets)
                    if (!inThisContext(target))
                        throw invalid(*object, relationship.name, "refers to an object outside the context");
            }
        }
    }
}

void NSManagedObjectContext::saveToParent(NSManagedObjectContext& parent) {
    // The caller already holds this context's lock, so both lists are locked for the whole
    // handover.
    RecursiveMutexLock parentLock(parent.mutex_);
    const auto parentSelf = parent.weak_from_this();
    for (const auto& object : inserted_.objects) {
        object->context_ = parentSelf;
        parent.inserted_.add(object);
    }
    for (const auto& object : updated_.objects) {
        object->context_ = parentSelf;
        // An object the parent has yet to insert remains an insert there, because it has no row
        // that could be updated.
        if (!parent.inserted_.contains(object.get()))
            parent.updated_.add(object);
    }
    for (const auto& object : deleted_.objects) {
        object->context_ = parentSelf;
        parent.updated_.remove(object.get());
        // An insert and a delete cancel out in the parent: the object is dropped from its list and
        // belongs to no context, and the store never hears of it.
        if (parent.inserted_.contains(object.get())) {
            parent.inserted_.remove(object.get());
            object->context_.reset();
        } else {
            parent.deleted_.add(object);
        }
    }
    // Objects handed over above now point at the parent, so their row entries move along;
    // untouched ones stay registered here. emplace keeps an entry the parent already has for that
    // row.
    for (auto& [id, object] : registered_)
        if (object->context_.lock().get() != this)
            parent.registered_.emplace(id, object);
    std::erase_if(registered_, [&](const auto& item) { return item.second->context_.lock().get() != this; });
}

void NSManagedObjectContext::save() {
    RecursiveMutexLock lock(mutex_);
    if (!hasChanges())
        return;
    // Validation comes before anything moves, so a throw here leaves the objects and lists as they
    // were.
    validateForSave();
    if (parent_) {
        // This reaches no store: the changes become pending in the parent and are written when a
        // context without a parent saves them.
        saveToParent(*parent_);
    } else {
        if (!coordinator_)
            throw Error(Error::Code::persistentStoreSave, "The context has no persistent store coordinator");
        std::vector<std::shared_ptr<NSManagedObject>> changed = inserted_.objects;
        changed.insert(changed.end(), updated_.objects.begin(), updated_.objects.end());
        std::vector<std::int64_t> deletedIDs;
        // The row numbers are noted before the store runs, so the cleanup below does not depend on
        // what the store does to the deleted objects.
        for (const auto& object : deleted_.objects)
            deletedIDs.push_back(object->storeID_);
        coordinator_->withStore([&](NSPersistentStore& store) {
            mutex_.assumeHeld(); // called on this thread, within this lock
            store.save(changed, deleted_.objects);
        });
        // Inserted objects are registered after the write because storeID_ is 0 until they are
        // saved; updated ones already have a row.
        for (const auto& object : inserted_.objects)
            registered_.emplace(object->storeID_, object);
        for (const auto id : deletedIDs)
            registered_.erase(id);
        for (const auto& object : deleted_.objects)
            object->context_.reset();
    }
    // The lists are cleared after the last step that can fail in the store, so an exception from
    // it leaves the changes pending for another save.
    inserted_.clear();
    updated_.clear();
    deleted_.clear();
}

void NSManagedObjectContext::detachAll() {
    auto detach = [this](const std::shared_ptr<NSManagedObject>& object) {
        // An object that has moved to another context, such as the parent, keeps that link.
        if (object->context_.lock().get() == this)
            object->context_.reset();
    };
    for (const auto* list : {&inserted_, &updated_, &deleted_})
        for (const auto& object : list->objects)
            detach(object);
    for (const auto& [id, object] : registered_)
        detach(object);
}

void NSManagedObjectContext::reset() {
    RecursiveMutexLock lock(mutex_);
    // Detaching needs the lists and the map to reach the objects, so it comes before they are
    // cleared.
    detachAll();
    inserted_.clear();
    updated_.clear();
    deleted_.clear();
    registered_.clear();
}

std::vector<std::shared_ptr<NSManagedObject>>
NSManagedObjectContext::fetchObjects(const std::string& entityName, std::size_t limit) {
    RecursiveMutexLock lock(mutex_);
    const auto coordinator = persistentStoreCoordinator();
    if (!coordinator)
        throw Error(Error::Code::persistentStoreSave, "The context has no persistent store coordinator");
    const auto model = coordinator->managedObjectModel();
    return coordinator->withStore([&](NSPersistentStore& store) {
        mutex_.assumeHeld(); // called on this thread, within this lock
        // Rows become objects once; the objects they lead to are read in the same pass.
        std::vector<std::shared_ptr<NSManagedObject>> result;
        // Relationships wait in this queue instead of being followed by recursion, so a long chain
        // of objects does not deepen the call stack.
        std::deque<std::pair<std::shared_ptr<NSManagedObject>, NSPersistentStore::Row>> unresolved;
        auto objectFor = [&](const NSPersistentStore::Row& row)
                             VT_REQUIRES(mutex_) -> std::shared_ptr<NSManagedObject> {
            // A registered object is returned as it stands and the row is not decoded again, so
            // unsaved changes to it survive a fetch.
            if (const auto found = registered_.find(row.id); found != registered_.end())
                return found->second;
            const auto entity = model->entity(row.entityName);
            if (!entity)
                return nullptr;
            auto object = NSManagedObject::instantiate(entity);
            NSPersistentStore::decodeAttributes(*object, row);
            object->storeID_ = row.id;
            // Registering before the relationships are read is what ends cycles. If A leads to B
            // and B back to A, A is registered, B is read and registered while A is resolved, and
            // B then finds A in the map.
            registered_.emplace(row.id, object);
            unresolved.emplace_back(object, row);
            return object;
        };
        // The limit applies to these rows alone; objects reached through relationships are loaded
        // as well but do not join the result.
        for (const auto& row : store.rows(entityName, limit))
            if (auto object = objectFor(row))
                result.push_back(std::move(object));
        while (!unresolved.empty()) {
            auto [object, row] = std::move(unresolved.front());
            unresolved.pop_front();
            const auto ids = NSPersistentStore::decodeRelationships(*object->entity(), row);
            // Slot n of the decoded ids belongs to relationship n of the entity and to links_[n]
            // of the object.
            for (std::size_t slot = 0; slot < ids.size(); ++slot) {
                for (const auto id : ids[slot]) {
                    std::shared_ptr<NSManagedObject> target;
                    if (const auto found = registered_.find(id); found != registered_.end())
                        target = found->second;
                    else if (const auto targetRow = store.row(id))
                        target = objectFor(*targetRow);
                    if (!target)
                        continue; // deleted since: the link is dropped
                    if (object->entity()->relationships()[slot].isToMany)
                        object->links_[slot].many.push_back(target);
                    else
                        object->setLinkedObject(slot, target);
                }
            }
            // The object joins the context once its values and links are in place, so it belongs
            // to no context while it is being filled and cannot dirty this one.
            object->context_ = weak_from_this();
        }
        return result;
    });
}

} // namespace CoreData

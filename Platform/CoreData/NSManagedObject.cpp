/*
 * Stores an object's attribute values and links in slots that run parallel to its entity's
 * descriptions, and keeps both ends of a relationship in step. Calls that take a key resolve it to
 * a slot and check kind and type before they change anything. They then write through the slot
 * helpers, which touch one object only and report through didChange(). linkInverse() and
 * unlinkInverse() use those helpers on the other object rather than its keyed calls, so an update
 * does not bounce back and forth. Subclasses are made through a process-wide factory registry
 * guarded by a mutex.
 */
#include "CoreData/NSManagedObject.h"

#include "CoreData/NSManagedObjectContext.h"

#include "Foundation/Concurrency/Mutex.h"

#include <algorithm>
#include <map>

namespace CoreData {

namespace {

struct FactoryRegistry {
    Foundation::Mutex mutex;
    std::map<std::string, NSManagedObject::Factory> factories VT_GUARDED_BY(mutex);
};

// Made on first use and never destroyed, so factories can be registered during static
// initialization and looked up during shutdown, whatever the order of other statics.
FactoryRegistry& registry() {
    static auto* instance = new FactoryRegistry();
    return *instance;
}

// Stands in for a null entity so that `entity_` can be dereferenced without a check. It has no
// properties, so a keyed access on such an object throws unknownKey.
const std::shared_ptr<NSEntityDescription>& emptyEntity() {
    static const auto* entity =
        new std::shared_ptr<NSEntityDescription>(std::make_shared<NSEntityDescription>());
    return *entity;
}

} // namespace

NSManagedObject::NSManagedObject(std::shared_ptr<NSEntityDescription> entity)
    : entity_(entity ? std::move(entity) : emptyEntity()) {
    attributes_.reserve(entity_->attributes().size());
    for (const auto& attribute : entity_->attributes())
        attributes_.push_back(attribute.defaultValue);
    links_.resize(entity_->relationships().size());
}

NSManagedObject::~NSManagedObject() = default;

void NSManagedObject::registerFactory(const std::string& entityName, Factory factory) {
    auto& shared = registry();
    Foundation::MutexLock lock(shared.mutex);
    // A later registration under the same name replaces the earlier one.
    shared.factories[entityName] = std::move(factory);
}

// `entity` must not be null. An entity with no factory gets a plain NSManagedObject, which a typed
// accessor's cast to a subclass turns into nullptr.
std::shared_ptr<NSManagedObject>
NSManagedObject::instantiate(const std::shared_ptr<NSEntityDescription>& entity) {
    // Copied out under the lock and called after it is released, so a factory may itself register
    // or instantiate without meeting a lock its own thread holds.
    Factory factory;
    {
        auto& shared = registry();
        Foundation::MutexLock lock(shared.mutex);
        const auto found = shared.factories.find(entity->managedObjectClassName());
        if (found != shared.factories.end())
            factory = found->second;
    }
    return factory ? factory(entity) : std::make_shared<NSManagedObject>(entity);
}

void NSManagedObject::insertInto(const std::shared_ptr<NSManagedObject>& object,
                                 const std::shared_ptr<NSManagedObjectContext>& context) {
    context->insert(object);
}

std::size_t NSManagedObject::attributeSlot(std::string_view key) const {
    const auto location = entity_->location(std::string(key));
    if (!location || location->isRelationship)
        throw Error(Error::Code::unknownKey,
                    "The entity " + entity_->name() + " has no attribute \"" + std::string(key) + "\"");
    return location->index;
}

// `index` is the variant position the caller expects. It is compared with the declared type, not
// with the value held, so an unset attribute passes and comes back as std::monostate.
const NSAttributeValue& NSManagedObject::checkedValue(std::string_view key, std::size_t index) const {
    const std::size_t slot = attributeSlot(key);
    const auto type = entity_->attributes()[slot].attributeType;
    if (storageIndex(type) != index)
        throw Error(Error::Code::invalidValueType, entity_->name() + "." + std::string(key) +
                                                       " holds values of type " + Foundation::rawValue(type));
    return attributes_[slot];
}

const NSAttributeValue& NSManagedObject::value(std::string_view key) const {
    return attributes_[attributeSlot(key)];
}

void NSManagedObject::setValue(NSAttributeValue value, std::string_view key) {
    const std::size_t slot = attributeSlot(key);
    const auto type = entity_->attributes()[slot].attributeType;
    // Position 0 is std::monostate, which clears any attribute; isOptional is not consulted here.
    // Nothing is converted: a double (3) given to an integer attribute (1) throws.
    if (value.index() != 0 && value.index() != storageIndex(type))
        throw Error(Error::Code::invalidValueType, "Unacceptable type of value for " + entity_->name() + "." +
                                                       std::string(key) + ", which holds " +
                                                       Foundation::rawValue(type));
    attributes_[slot] = std::move(value);
    didChange();
}

// The returned pointer leads into the entity's relationships, and the index beside it is the slot
// in `links_`.
std::pair<const NSRelationshipDescription*, std::size_t>
NSManagedObject::relationshipSlot(std::string_view key, bool toMany) const {
    const auto location = entity_->location(std::string(key));
    if (!location || !location->isRelationship)
        throw Error(Error::Code::unknownKey,
                    "The entity " + entity_->name() + " has no relationship \"" + std::string(key) + "\"");
    const auto& relationship = entity_->relationships()[location->index];
    if (relationship.isToMany != toMany)
        throw Error(Error::Code::invalidValueType, entity_->name() + "." + std::string(key) + " is a " +
                                                       (relationship.isToMany ? "to-many" : "to-one") +
                                                       " relationship");
    return {&relationship, location->index};
}

// A weak link whose target has been destroyed reads as nullptr, the same as one never set.
std::shared_ptr<NSManagedObject> NSManagedObject::linkedObject(std::size_t slot) const {
    const auto& link = links_[slot];
    return entity_->relationships()[slot].isWeak ? link.weak.lock() : link.strong;
}

void NSManagedObject::setLinkedObject(std::size_t slot, const std::shared_ptr<NSManagedObject>& value) {
    auto& link = links_[slot];
    if (entity_->relationships()[slot].isWeak)
        link.weak = value;
    else
        link.strong = value;
    didChange();
}

void NSManagedObject::addLinkedObject(std::size_t slot, const std::shared_ptr<NSManagedObject>& value) {
    auto& many = links_[slot].many;
    // Keeps the list a set in insertion order. A repeat returns before didChange(), so it is not
    // reported as a change.
    if (std::find(many.begin(), many.end(), value) != many.end())
        return;
    many.push_back(value);
    didChange();
}

// Takes a raw pointer so that unlinkInverse() can pass `this`.
void NSManagedObject::removeLinkedObject(std::size_t slot, const NSManagedObject* value) {
    auto& many = links_[slot].many;
    const auto found =
        std::find_if(many.begin(), many.end(), [&](const auto& item) { return item.get() == value; });
    if (found == many.end())
        return;
    many.erase(found);
    didChange();
}

namespace {
void checkDestination(const NSManagedObject& owner, const NSRelationshipDescription& relationship,
                      const NSManagedObject& value) {
    // Entities are compared by exact name.
    if (value.entity()->name() != relationship.destinationEntityName)
        throw Error(Error::Code::invalidValueType, owner.entity()->name() + "." + relationship.name +
                                                       " leads to " + relationship.destinationEntityName +
                                                       ", not to " + value.entity()->name());
}
} // namespace

// Makes `target` point back at this object, which must be owned by a shared_ptr. Suppose X belongs
// to B and is added to A's to-many list: X's to-one inverse still gives B, so X is taken out of
// B's list before its slot is set to A. A to-many inverse has no previous owner to leave and
// simply gains this object.
void NSManagedObject::linkInverse(NSManagedObject& target, const NSRelationshipDescription& relationship) {
    const auto inverse = target.entity_->location(relationship.inverseRelationshipName);
    if (!inverse)
        return;
    const auto& inverseRelationship = target.entity_->relationships()[inverse->index];
    const auto self = shared_from_this();
    if (inverseRelationship.isToMany) {
        target.addLinkedObject(inverse->index, self);
        return;
    }
    // The target moves from its previous owner to this object.
    const auto previous = target.linkedObject(inverse->index);
    // setObject() has already written this object's own slot by now; going on would treat this
    // object as the previous owner and clear that link again.
    if (previous == self)
        return;
    if (previous) {
        const auto back = previous->entity_->location(relationship.name);
        if (relationship.isToMany)
            previous->removeLinkedObject(back->index, &target);
        else
            previous->setLinkedObject(back->index, nullptr);
    }
    target.setLinkedObject(inverse->index, self);
}

void NSManagedObject::unlinkInverse(NSManagedObject& target, const NSRelationshipDescription& relationship) {
    const auto inverse = target.entity_->location(relationship.inverseRelationshipName);
    if (!inverse)
        return;
    // A to-one slot is cleared only while it still leads here, so a link to some other object is
    // left alone.
    if (target.entity_->relationships()[inverse->index].isToMany)
        target.removeLinkedObject(inverse->index, this);
    else if (target.linkedObject(inverse->index).get() == this)
        target.setLinkedObject(inverse->index, nullptr);
}

std::shared_ptr<NSManagedObject> NSManagedObject::object(std::string_view key) const {
    return linkedObject(relationshipSlot(key, false).second);
}

void NSManagedObject::setObject(const std::shared_ptr<NSManagedObject>& value, std::string_view key) {
    const auto [relationship, slot] = relationshipSlot(key, false);
    if (value)
        checkDestination(*this, *relationship, *value);
    const auto previous = linkedObject(slot);
    // Setting the same object again changes neither side and reports nothing.
    if (previous == value)
        return;
    const bool hasInverse = !relationship->inverseRelationshipName.empty();
    // `previous` is a strong reference, so the old target outlives the overwriting of the slot
    // below even if this link was its last owner.
    if (previous && hasInverse)
        unlinkInverse(*previous, *relationship);
    setLinkedObject(slot, value);
    if (value && hasInverse)
        linkInverse(*value, *relationship);
}

// Returns a copy, so a caller may add or remove objects while going through the result.
std::vector<std::shared_ptr<NSManagedObject>> NSManagedObject::objects(std::string_view key) const {
    return links_[relationshipSlot(key, true).second].many;
}

void NSManagedObject::addObject(const std::shared_ptr<NSManagedObject>& value, std::string_view key) {
    const auto [relationship, slot] = relationshipSlot(key, true);
    // The key has been checked by now, so a wrong key throws even when the value is null.
    if (!value)
        return;
    checkDestination(*this, *relationship, *value);
    const auto& many = links_[slot].many;
    if (std::find(many.begin(), many.end(), value) != many.end())
        return;
    if (!relationship->inverseRelationshipName.empty())
        linkInverse(*value, *relationship);
    // If the relationship is its own inverse and an object is added to itself, linkInverse() has
    // already put it in this list, and the duplicate check here keeps it from appearing twice.
    addLinkedObject(slot, value);
}

void NSManagedObject::removeObject(const std::shared_ptr<NSManagedObject>& value, std::string_view key) {
    const auto [relationship, slot] = relationshipSlot(key, true);
    if (!value)
        return;
    const auto& many = links_[slot].many;
    // An object that is not in the list leaves both sides untouched.
    if (std::find(many.begin(), many.end(), value) == many.end())
        return;
    removeLinkedObject(slot, value.get());
    if (!relationship->inverseRelationshipName.empty())
        unlinkInverse(*value, *relationship);
}

// Called after the new value is stored, so the context sees the object as it now is. When a link
// has an inverse, each object altered reports itself. Without a living context the change is
// simply kept in the object.
void NSManagedObject::didChange() {
    if (const auto context = context_.lock())
        context->objectDidChange(*this);
}

} // namespace CoreData

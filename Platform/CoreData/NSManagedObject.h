#pragma once
// An object of the data model: its entity's attributes and relationships, held by key. An
// object may belong to no context (it then never dirties one and is never saved) or to one
// context that tracks its changes. Relationships with an inverse keep both sides in step; the
// back-reference side (weak in the model) does not keep its destination alive.
//
// Typed subclasses name their entity's properties with the NSManaged.h accessors:
//
//     class VTCoding : public CoreData::NSManagedObject {
//     public:
//         using NSManagedObject::NSManagedObject;
//         CoreData::NSManaged<std::string> code{*this, "code"};
//     };
//     auto coding = CoreData::NSManagedObject::make<VTCoding>(entity);  // no context
//     coding->code = "A1";
//
// An object is used by one thread at a time (the one that made it, or its context's queue).

#include "CoreData/Error.h"
#include "CoreData/NSEntityDescription.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace CoreData {

class NSManagedObjectContext;

namespace detail {
template <class T, std::size_t I = 0> constexpr std::size_t attributeIndexOf() {
    if constexpr (I >= std::variant_size_v<NSAttributeValue>)
        return I;
    else if constexpr (std::is_same_v<std::variant_alternative_t<I, NSAttributeValue>, T>)
        return I;
    else
        return attributeIndexOf<T, I + 1>();
}
template <class T> constexpr bool isJSONValue = std::is_same_v<T, nlohmann::json>;
} // namespace detail

class NSManagedObject : public std::enable_shared_from_this<NSManagedObject> {
public:
    using Factory =
        std::function<std::shared_ptr<NSManagedObject>(const std::shared_ptr<NSEntityDescription>&)>;

    // `init(entity:insertInto: nil)`; a null entity stands for the empty description.
    explicit NSManagedObject(std::shared_ptr<NSEntityDescription> entity);
    virtual ~NSManagedObject();
    NSManagedObject(const NSManagedObject&) = delete;
    NSManagedObject& operator=(const NSManagedObject&) = delete;

    // `init(entity:insertInto:)`: makes a T and, when `context` is given, inserts it there.
    template <class T = NSManagedObject>
    static std::shared_ptr<T> make(std::shared_ptr<NSEntityDescription> entity,
                                   const std::shared_ptr<NSManagedObjectContext>& context = nullptr) {
        auto object = std::make_shared<T>(std::move(entity));
        if (context)
            insertInto(object, context);
        return object;
    }
    // Objects the store reads back are made as the class registered for their entity name.
    template <class T> static void registerSubclass(const std::string& entityName) {
        registerFactory(entityName, [](const std::shared_ptr<NSEntityDescription>& entity) {
            return std::static_pointer_cast<NSManagedObject>(std::make_shared<T>(entity));
        });
    }
    static void registerFactory(const std::string& entityName, Factory factory);
    static std::shared_ptr<NSManagedObject> instantiate(const std::shared_ptr<NSEntityDescription>& entity);

    const std::shared_ptr<NSEntityDescription>& entity() const { return entity_; }
    std::shared_ptr<NSManagedObjectContext> managedObjectContext() const { return context_.lock(); }

    // Key-value access. Unknown keys and values of the wrong type throw Error (unknownKey,
    // invalidValueType): they are programming errors the platform would also stop on.
    const NSAttributeValue& value(std::string_view key) const;
    void setValue(NSAttributeValue value, std::string_view key);
    std::shared_ptr<NSManagedObject> object(std::string_view key) const;
    void setObject(const std::shared_ptr<NSManagedObject>& value, std::string_view key);
    // A to-many relationship's objects, in the order they were added.
    std::vector<std::shared_ptr<NSManagedObject>> objects(std::string_view key) const;
    // Adds `value` once (adding it again changes nothing).
    void addObject(const std::shared_ptr<NSManagedObject>& value, std::string_view key);
    void removeObject(const std::shared_ptr<NSManagedObject>& value, std::string_view key);

    template <class T> std::optional<T> typedValue(std::string_view key) const {
        const auto& stored = checkedValue(key, storedIndex<T>());
        if constexpr (detail::isJSONValue<T>) {
            const auto* json = std::get_if<NSJSONDictionary>(&stored);
            return json && *json ? std::optional<T>(**json) : std::nullopt;
        } else {
            const auto* typed = std::get_if<T>(&stored);
            return typed ? std::optional<T>(*typed) : std::nullopt;
        }
    }
    template <class T> void setTypedValue(std::optional<T> newValue, std::string_view key) {
        checkedValue(key, storedIndex<T>());
        if (!newValue)
            setValue(std::monostate{}, key);
        else if constexpr (detail::isJSONValue<T>)
            setValue(std::make_shared<const T>(std::move(*newValue)), key);
        else
            setValue(std::move(*newValue), key);
    }

private:
    friend class NSManagedObjectContext;
    friend class NSPersistentStore;

    struct Link {
        std::shared_ptr<NSManagedObject> strong;
        std::weak_ptr<NSManagedObject> weak;
        std::vector<std::shared_ptr<NSManagedObject>> many;
    };

    template <class T> static constexpr std::size_t storedIndex() {
        if constexpr (detail::isJSONValue<T>)
            return detail::attributeIndexOf<NSJSONDictionary>();
        else {
            constexpr std::size_t index = detail::attributeIndexOf<T>();
            static_assert(index < std::variant_size_v<NSAttributeValue>, "not an attribute value type");
            return index;
        }
    }
    static void insertInto(const std::shared_ptr<NSManagedObject>& object,
                           const std::shared_ptr<NSManagedObjectContext>& context);

    const NSAttributeValue& checkedValue(std::string_view key, std::size_t index) const;
    std::size_t attributeSlot(std::string_view key) const;
    std::pair<const NSRelationshipDescription*, std::size_t> relationshipSlot(std::string_view key,
                                                                              bool toMany) const;

    // Relationship changes without inverse upkeep.
    std::shared_ptr<NSManagedObject> linkedObject(std::size_t slot) const;
    void setLinkedObject(std::size_t slot, const std::shared_ptr<NSManagedObject>& value);
    void addLinkedObject(std::size_t slot, const std::shared_ptr<NSManagedObject>& value);
    void removeLinkedObject(std::size_t slot, const NSManagedObject* value);
    // Makes `target`'s inverse relationship include this object (or drop it).
    void linkInverse(NSManagedObject& target, const NSRelationshipDescription& relationship);
    void unlinkInverse(NSManagedObject& target, const NSRelationshipDescription& relationship);

    void didChange();

    std::shared_ptr<NSEntityDescription> entity_;
    std::vector<NSAttributeValue> attributes_;
    std::vector<Link> links_;
    std::weak_ptr<NSManagedObjectContext> context_;
    std::int64_t storeID_ = 0; // its row in the store; 0 until saved
};

} // namespace CoreData

#pragma once
// Typed accessors for a managed object subclass's properties, declared as members so a model
// class reads like its description: `coding->code = "A1"`, `concept->codings.add(coding)`.
// They hold nothing but their owner and key: the value lives in the owner's storage.
//
//     CoreData::NSManaged<std::string> text{*this, "text"};             // optional attribute
//     CoreData::NSManagedToOne<VTCodableConcept> codableConcept{*this, "codableConcept"};
//     CoreData::NSManagedToMany<VTCoding> codings{*this, "codings"};

#include "CoreData/NSManagedObject.h"

namespace CoreData {

// An attribute: std::string, std::int64_t, double, bool, Foundation::Decimal, Foundation::Date,
// std::vector<std::string>, or nlohmann::json for a dictionary (include nlohmann/json.hpp).
template <class T> class NSManaged {
public:
    NSManaged(NSManagedObject& owner, const char* key) : owner_(owner), key_(key) {}
    NSManaged(const NSManaged&) = delete;

    std::optional<T> get() const { return owner_.typedValue<T>(key_); }
    operator std::optional<T>() const { return get(); } // NOLINT: reads like the property
    NSManaged& operator=(std::optional<T> value) {
        owner_.setTypedValue<T>(std::move(value), key_);
        return *this;
    }
    NSManaged& operator=(const NSManaged& other) { return *this = other.get(); }
    bool operator==(const std::optional<T>& other) const { return get() == other; }

private:
    NSManagedObject& owner_;
    const char* key_;
};

template <class T> class NSManagedToOne {
public:
    NSManagedToOne(NSManagedObject& owner, const char* key) : owner_(owner), key_(key) {}
    NSManagedToOne(const NSManagedToOne&) = delete;

    std::shared_ptr<T> get() const { return std::dynamic_pointer_cast<T>(owner_.object(key_)); }
    operator std::shared_ptr<T>() const { return get(); } // NOLINT: reads like the property
    std::shared_ptr<T> operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    NSManagedToOne& operator=(const std::shared_ptr<T>& value) {
        owner_.setObject(value, key_);
        return *this;
    }
    NSManagedToOne& operator=(const NSManagedToOne& other) { return *this = other.get(); }

private:
    NSManagedObject& owner_;
    const char* key_;
};

// A to-many relationship: a set that keeps the order in which objects were added.
template <class T> class NSManagedToMany {
public:
    NSManagedToMany(NSManagedObject& owner, const char* key) : owner_(owner), key_(key) {}
    NSManagedToMany(const NSManagedToMany&) = delete;
    NSManagedToMany& operator=(const NSManagedToMany&) = delete;

    std::vector<std::shared_ptr<T>> get() const {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& object : owner_.objects(key_))
            if (auto typed = std::dynamic_pointer_cast<T>(object))
                result.push_back(std::move(typed));
        return result;
    }
    operator std::vector<std::shared_ptr<T>>() const { return get(); } // NOLINT: reads like the property
    std::size_t count() const { return owner_.objects(key_).size(); }
    bool empty() const { return count() == 0; }
    // The relationship's add-one-object operation (`add<Key>Object`).
    void add(const std::shared_ptr<T>& value) { owner_.addObject(value, key_); }
    void remove(const std::shared_ptr<T>& value) { owner_.removeObject(value, key_); }

private:
    NSManagedObject& owner_;
    const char* key_;
};

} // namespace CoreData

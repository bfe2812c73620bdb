#pragma once
// The description of one kind of managed object: its name and its attributes and
// relationships in model order. Immutable once the model is read, so any thread may use it.

#include "CoreData/NSAttributeDescription.h"
#include "CoreData/NSRelationshipDescription.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CoreData {

class NSManagedObjectContext;
class NSManagedObjectModel;

class NSEntityDescription {
public:
    // Where a property's value lives in an object: attribute or relationship slot `index`.
    struct PropertyLocation {
        bool isRelationship = false;
        std::size_t index = 0;
    };

    // An empty description: no name, no properties.
    NSEntityDescription() = default;
    NSEntityDescription(std::string name, std::vector<NSAttributeDescription> attributes,
                        std::vector<NSRelationshipDescription> relationships);

    // The entity named `entityName` in the model of `context` (its coordinator's, or its
    // parent's); nullptr when the model has none or the context has no model.
    static std::shared_ptr<NSEntityDescription>
    entity(const std::string& entityName, const std::shared_ptr<NSManagedObjectContext>& context);

    const std::string& name() const { return name_; }
    // The class that objects of this entity are made as (the entity's name in this model).
    const std::string& managedObjectClassName() const { return name_; }
    const std::vector<NSAttributeDescription>& attributes() const { return attributes_; }
    const std::vector<NSRelationshipDescription>& relationships() const { return relationships_; }
    const NSAttributeDescription* attribute(const std::string& name) const;
    const NSRelationshipDescription* relationship(const std::string& name) const;
    std::optional<PropertyLocation> location(const std::string& propertyName) const;

private:
    std::string name_;
    std::vector<NSAttributeDescription> attributes_;
    std::vector<NSRelationshipDescription> relationships_;
    std::map<std::string, PropertyLocation, std::less<>> locations_;
};

} // namespace CoreData

/*
 * Indexes an entity's properties by name once, in the constructor, and answers lookups from that
 * index. attribute() and relationship() both go through location() and then check the kind, so a
 * name of the other kind gives nullptr just as an unknown one does. The pointers they return lead
 * into this description's own vectors and last only as long as it does.
 */
#include "CoreData/NSEntityDescription.h"

#include "CoreData/NSManagedObjectContext.h"
#include "CoreData/NSManagedObjectModel.h"

namespace CoreData {

NSEntityDescription::NSEntityDescription(std::string name, std::vector<NSAttributeDescription> attributes,
                                         std::vector<NSRelationshipDescription> relationships)
    : name_(std::move(name)), attributes_(std::move(attributes)), relationships_(std::move(relationships)) {
    for (std::size_t i = 0; i < attributes_.size(); ++i)
        locations_.emplace(attributes_[i].name, PropertyLocation{false, i});
    // Slots are counted separately for each kind, so the first relationship is slot 0 too.
    // emplace() keeps an existing entry: if names repeat, the first wins, and an attribute wins
    // over a relationship.
    for (std::size_t i = 0; i < relationships_.size(); ++i)
        locations_.emplace(relationships_[i].name, PropertyLocation{true, i});
}

std::shared_ptr<NSEntityDescription>
NSEntityDescription::entity(const std::string& entityName,
                            const std::shared_ptr<NSManagedObjectContext>& context) {
    if (!context)
        return nullptr;
    const auto model = context->managedObjectModel();
    return model ? model->entity(entityName) : nullptr;
}

const NSAttributeDescription* NSEntityDescription::attribute(const std::string& name) const {
    const auto found = location(name);
    return found && !found->isRelationship ? &attributes_[found->index] : nullptr;
}

const NSRelationshipDescription* NSEntityDescription::relationship(const std::string& name) const {
    const auto found = location(name);
    return found && found->isRelationship ? &relationships_[found->index] : nullptr;
}

std::optional<NSEntityDescription::PropertyLocation>
NSEntityDescription::location(const std::string& propertyName) const {
    const auto found = locations_.find(propertyName);
    if (found == locations_.end())
        return std::nullopt;
    return found->second;
}

} // namespace CoreData

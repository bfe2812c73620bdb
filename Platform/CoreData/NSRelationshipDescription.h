#pragma once
// One relationship of an entity: the entity it leads to, to-one or to-many, and its inverse.
// A relationship marked weak is a back-reference (the owner of a part): it does not keep its
// destination alive, so an object graph with inverses has no reference cycles.

#include <string>

namespace CoreData {

struct NSRelationshipDescription {
    std::string name;
    std::string destinationEntityName;
    std::string inverseRelationshipName; // empty: no inverse
    bool isToMany = false;
    bool isOptional = true;
    bool isWeak = false;
};

} // namespace CoreData

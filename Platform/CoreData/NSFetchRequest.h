#pragma once
// What to fetch: every object of one entity, in the order they were first saved, at most
// `fetchLimit` of them (0: no limit). `T` is the class the results are handed out as.

#include <cstddef>
#include <string>

namespace CoreData {

class NSManagedObject;

template <class T = NSManagedObject> class NSFetchRequest {
public:
    explicit NSFetchRequest(std::string entityName) : entityName_(std::move(entityName)) {}

    const std::string& entityName() const { return entityName_; }
    std::size_t fetchLimit() const { return fetchLimit_; }
    void setFetchLimit(std::size_t limit) { fetchLimit_ = limit; }

private:
    std::string entityName_;
    std::size_t fetchLimit_ = 0;
};

} // namespace CoreData

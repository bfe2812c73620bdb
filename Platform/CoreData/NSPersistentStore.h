#pragma once
// One loaded store: a SQLite database file (or a private in-memory database) holding the
// saved objects of one model. The store records the model's version hash and refuses to open
// with another model, and it never writes to a file that is not its own database, so a
// damaged or foreign file stays as it was. Used under its coordinator's lock.

#include "CoreData/NSManagedObjectModel.h"

#include "Foundation/URL.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace CoreData {

class NSManagedObject;

class NSPersistentStore {
public:
    // One saved object as the store holds it.
    struct Row {
        std::int64_t id = 0;
        std::string entityName;
        std::string values; // JSON: {"attributes": {...}, "relationships": {name: id | [ids]}}
    };

    // Opens (creating when missing) the store; throws Error (persistentStoreInvalidType,
    // persistentStoreOpen, persistentStoreIncompatibleVersionHash) saying why it cannot.
    NSPersistentStore(std::string type, std::optional<Foundation::URL> url,
                      std::shared_ptr<const NSManagedObjectModel> model);
    ~NSPersistentStore();
    NSPersistentStore(const NSPersistentStore&) = delete;
    NSPersistentStore& operator=(const NSPersistentStore&) = delete;

    const std::string& type() const { return type_; }
    const std::optional<Foundation::URL>& url() const { return url_; }

    // Writes the changes in one transaction: all of them or, on an error, none.
    void save(const std::vector<std::shared_ptr<NSManagedObject>>& changed,
              const std::vector<std::shared_ptr<NSManagedObject>>& deleted);
    std::vector<Row> rows(const std::string& entityName, std::size_t limit) const;
    std::optional<Row> row(std::int64_t id) const;
    // Fills a new object from its row (the relationships are resolved by the caller).
    static void decodeAttributes(NSManagedObject& object, const Row& row);
    // The ids each relationship of the row names, by relationship slot.
    static std::vector<std::vector<std::int64_t>> decodeRelationships(const NSEntityDescription& entity,
                                                                      const Row& row);

private:
    void open(const std::string& path);
    void execute(const char* sql) const;
    void prepareSchema();

    std::string type_;
    std::optional<Foundation::URL> url_;
    std::shared_ptr<const NSManagedObjectModel> model_;
    sqlite3* database_ = nullptr;
};

} // namespace CoreData

/*
 * Keeps managed objects as rows of one SQLite table, each with an id, an entity name and a JSON
 * text of its attributes and relationships. Opening creates the file if needed, then either writes
 * the schema and model hash or checks the stored hash. Saving turns objects into JSON through
 * encodeObject; reading goes the other way in two stages, with rows or row fetching the raw text
 * and the two static decode methods interpreting it against the entity. An object's storeID_ ties
 * it to its row, and 0 means it has none.
 */
#include "CoreData/NSPersistentStore.h"

#include "CoreData/Error.h"
#include "CoreData/NSManagedObject.h"
#include "CoreData/NSPersistentStoreDescription.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace CoreData {

using json = nlohmann::json;

namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* database, const char* sql) {
        // On failure SQLite leaves statement_ null, so nothing leaks although a throwing
        // constructor never reaches the destructor.
        if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw Error(Error::Code::persistentStoreOperation, sqlite3_errmsg(database));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary string, such as the
        // result of encodeObject in save, may be gone before step runs. Parameter indexes start at
        // 1, while the column indexes below start at 0.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    // True while there is a row; throws on an error.
    bool step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW)
            return true;
        if (result == SQLITE_DONE)
            return false;
        throw Error(Error::Code::persistentStoreOperation, sqlite3_errmsg(sqlite3_db_handle(statement_)));
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string text(int column) const {
        // SQLite returns a null pointer for a NULL column, read here as an empty string. The text
        // is fetched before its byte count so that the count belongs to the UTF-8 form.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                     : "";
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// The JSON form of each type must match what decode expects for it. A decimal is written as a
// string, so its digits do not pass through a binary double, and a date as its seconds from the
// reference date.
json encode(const NSAttributeValue& value) {
    return std::visit(
        [](const auto& stored) -> json {
            using T = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, Foundation::Decimal>)
                return stored.description();
            else if constexpr (std::is_same_v<T, Foundation::Date>)
                return stored.timeIntervalSinceReferenceDate();
            else if constexpr (std::is_same_v<T, NSJSONDictionary>)
                return stored ? *stored : json(nullptr);
            else
                return stored;
        },
        value);
}

// The model's attribute type, not the JSON, decides how a value is read. Mismatches surface as
// json exceptions, including the two thrown by hand, so decodeAttributes needs a single catch. All
// three integer widths are held as 64-bit values.
NSAttributeValue decode(const json& value, NSAttributeType type) {
    switch (type) {
    case NSAttributeType::integer16AttributeType:
    case NSAttributeType::integer32AttributeType:
    case NSAttributeType::integer64AttributeType:
        return value.get<std::int64_t>();
    case NSAttributeType::decimalAttributeType:
        if (auto decimal = Foundation::Decimal::fromString(value.get<std::string>()))
            return *decimal;
        throw json::type_error::create(302, "not a decimal", &value);
    case NSAttributeType::doubleAttributeType:
        return value.get<double>();
    case NSAttributeType::booleanAttributeType:
        return value.get<bool>();
    case NSAttributeType::stringAttributeType:
        return value.get<std::string>();
    case NSAttributeType::dateAttributeType:
        return Foundation::Date::fromTimeIntervalSinceReferenceDate(value.get<double>());
    case NSAttributeType::stringArrayAttributeType:
        return value.get<std::vector<std::string>>();
    case NSAttributeType::dictionaryAttributeType:
        // Any JSON value could be copied into the shared pointer below, so this test is what
        // rejects a stored number or array.
        if (!value.is_object())
            throw json::type_error::create(302, "not an object", &value);
        return std::make_shared<const json>(value);
    }
    return std::monostate{};
}

// Gives text such as {"attributes":{"title":"A"},"relationships":{"items":[3,4],"owner":7}}. Every
// target needs its row id by now, which is why save inserts new objects before encoding any. An
// empty to-many relationship is written as [], an empty to-one is left out.
std::string encodeObject(const NSManagedObject& object, std::int64_t (*idOf)(const NSManagedObject&)) {
    json attributes = json::object();
    const auto& entity = *object.entity();
    for (const auto& attribute : entity.attributes()) {
        const auto& value = object.value(attribute.name);
        // Index 0 is the variant's first alternative; such a value is left out, and
        // decodeAttributes leaves the slot alone when the key is missing.
        if (value.index() != 0)
            attributes[attribute.name] = encode(value);
    }
    json relationships = json::object();
    for (const auto& relationship : entity.relationships()) {
        if (relationship.isToMany) {
            json ids = json::array();
            for (const auto& target : object.objects(relationship.name))
                ids.push_back(idOf(*target));
            relationships[relationship.name] = std::move(ids);
        } else if (const auto target = object.object(relationship.name)) {
            relationships[relationship.name] = idOf(*target);
        }
    }
    return json{{"attributes", std::move(attributes)}, {"relationships", std::move(relationships)}}.dump();
}

// Creates the file with owner-only permissions before SQLite opens it: it may hold health data.
void createPrivateFile(const std::string& path) {
    // Failures here are not reported: if no file results, the SQLite open that follows fails and
    // gives the reason.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // Without O_TRUNC an existing store keeps its contents, and the mode applies only to a file
    // created by this call. SQLite accepts the new zero-length file as an empty database.
    const int descriptor = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor >= 0)
        ::close(descriptor);
}

} // namespace

NSPersistentStore::NSPersistentStore(std::string type, std::optional<Foundation::URL> url,
                                     std::shared_ptr<const NSManagedObjectModel> model)
    : type_(std::move(type)), url_(std::move(url)), model_(std::move(model)) {
    if (type_ == NSInMemoryStoreType) {
        open(":memory:");
    } else if (type_ == NSSQLiteStoreType) {
        if (!url_ || url_->path().empty())
            throw Error(Error::Code::persistentStoreOpen, "A SQLite store needs a file URL");
        open(url_->path());
    } else {
        throw Error(Error::Code::persistentStoreInvalidType, "Unknown store type \"" + type_ + "\"");
    }
}

NSPersistentStore::~NSPersistentStore() {
    // Closing a null handle does nothing. Each Statement is local to one method, so none is left
    // open to make the close fail.
    sqlite3_close(database_);
}

void NSPersistentStore::open(const std::string& path) {
    if (path != ":memory:")
        createPrivateFile(path);
    // There is no SQLITE_OPEN_CREATE, so SQLite never makes the file itself with wider
    // permissions. SQLITE_OPEN_NOMUTEX drops SQLite's own locking of the connection, so two
    // threads must not use one store at once; the coordinator's lock has to ensure that.
    if (sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close.
        const std::string reason = database_ ? sqlite3_errmsg(database_) : "out of memory";
        sqlite3_close(database_);
        database_ = nullptr;
        throw Error(Error::Code::persistentStoreOpen,
                    "The store at " + path + " cannot be opened: " + reason);
    }
    try {
        prepareSchema();
    } catch (const Error& error) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        // The statements in prepareSchema were already finalised as the exception left it.
        sqlite3_close(database_);
        database_ = nullptr;
        // Passed on unchanged so callers can tell a model mismatch from a file that cannot be
        // opened; other errors are rewrapped with the path.
        if (error.code() == Error::Code::persistentStoreIncompatibleVersionHash)
            throw;
        throw Error(Error::Code::persistentStoreOpen,
                    "The store at " + path + " cannot be opened: " + error.localizedDescription());
    }
}

void NSPersistentStore::execute(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(database_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The text is copied first because SQLite allocated the message and it must be released
        // with sqlite3_free.
        const std::string reason = message ? message : sqlite3_errmsg(database_);
        sqlite3_free(message);
        throw Error(Error::Code::persistentStoreOperation, reason);
    }
}

void NSPersistentStore::prepareSchema() {
    // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(database_, 5000);
    // Reading first: a file that is not a database fails here, before anything is written to it.
    Statement tables(database_, "SELECT count(*) FROM sqlite_master WHERE name = 'Z_METADATA'");
    tables.step();
    const bool isNew = tables.integer(0) == 0;
    if (isNew) {
        // The tables and the hash are committed together, so no file is left with Z_METADATA but
        // no hash. If a step fails, closing the connection rolls the transaction back.
        // AUTOINCREMENT never reuses the id of a deleted row, so an old id cannot come to name a
        // different object.
        execute("BEGIN IMMEDIATE;"
                "CREATE TABLE Z_METADATA (Z_KEY TEXT PRIMARY KEY, Z_VALUE TEXT NOT NULL);"
                "CREATE TABLE Z_OBJECT (Z_PK INTEGER PRIMARY KEY AUTOINCREMENT, Z_ENTITY TEXT NOT NULL,"
                " Z_VALUES TEXT NOT NULL);"
                "CREATE INDEX Z_OBJECT_ENTITY ON Z_OBJECT (Z_ENTITY);");
        Statement hash(database_, "INSERT INTO Z_METADATA VALUES ('modelVersionHash', ?)");
        hash.bind(1, model_->versionHash()).step();
        execute("COMMIT");
        return;
    }
    Statement hash(database_, "SELECT Z_VALUE FROM Z_METADATA WHERE Z_KEY = 'modelVersionHash'");
    const std::string stored = hash.step() ? hash.text(0) : "";
    // The match must be exact and nothing here converts old data, so a model change that alters
    // the hash makes existing stores refuse to open.
    if (stored != model_->versionHash())
        throw Error(Error::Code::persistentStoreIncompatibleVersionHash,
                    "The model used to open the store is incompatible with the one used to create the store");
}

void NSPersistentStore::save(const std::vector<std::shared_ptr<NSManagedObject>>& changed,
                             const std::vector<std::shared_ptr<NSManagedObject>>& deleted) {
    std::vector<NSManagedObject*> assigned;
    // Outside the try because a transaction that never began needs no rollback.
    execute("BEGIN IMMEDIATE");
    try {
        // New objects get their row first, so relationships among them can name each other.
        for (const auto& object : changed) {
            if (object->storeID_ != 0)
                continue;
            // The '{}' only satisfies NOT NULL until the next loop replaces it. If new objects A
            // and B refer to each other, they get, say, ids 1 and 2 here, and then A's JSON can
            // name 2 and B's can name 1.
            Statement insert(database_, "INSERT INTO Z_OBJECT (Z_ENTITY, Z_VALUES) VALUES (?, '{}')");
            insert.bind(1, object->entity()->name()).step();
            object->storeID_ = sqlite3_last_insert_rowid(database_);
            assigned.push_back(object.get());
        }
        for (const auto& object : changed) {
            Statement update(database_, "UPDATE Z_OBJECT SET Z_VALUES = ? WHERE Z_PK = ?");
            update
                .bind(1, encodeObject(*object, [](const NSManagedObject& target) { return target.storeID_; }))
                .bind(2, object->storeID_)
                .step();
        }
        for (const auto& object : deleted) {
            Statement remove(database_, "DELETE FROM Z_OBJECT WHERE Z_PK = ?");
            // An object that was never saved has id 0, which matches no row, as the generated ids
            // start at 1.
            remove.bind(1, object->storeID_).step();
        }
        execute("COMMIT");
    } catch (const Error& error) {
        // Called directly because execute would throw if SQLite had already rolled back, and the
        // ids below would then not be reset. Without that reset the next save would skip the
        // insert and update rows that do not exist.
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        for (auto* object : assigned)
            object->storeID_ = 0;
        throw Error(Error::Code::persistentStoreSave,
                    "The store could not save: " + error.localizedDescription());
    }
    // Done only after the commit, so a failed save leaves deleted objects tied to rows that still
    // exist.
    for (const auto& object : deleted)
        object->storeID_ = 0;
}

std::vector<NSPersistentStore::Row> NSPersistentStore::rows(const std::string& entityName,
                                                            std::size_t limit) const {
    Statement select(database_,
                     "SELECT Z_PK, Z_VALUES FROM Z_OBJECT WHERE Z_ENTITY = ? ORDER BY Z_PK LIMIT ?");
    // SQLite treats a negative LIMIT as no limit, so a limit of 0 becomes -1 and returns every
    // row, while 20 stays 20.
    select.bind(1, entityName).bind(2, limit == 0 ? std::int64_t{-1} : static_cast<std::int64_t>(limit));
    std::vector<Row> result;
    while (select.step())
        result.push_back({select.integer(0), entityName, select.text(1)});
    return result;
}

std::optional<NSPersistentStore::Row> NSPersistentStore::row(std::int64_t id) const {
    Statement select(database_, "SELECT Z_ENTITY, Z_VALUES FROM Z_OBJECT WHERE Z_PK = ?");
    select.bind(1, id);
    if (!select.step())
        return std::nullopt;
    return Row{id, select.text(0), select.text(1)};
}

// Slot i of attributes_ belongs to attribute i of the entity. Missing or null keys leave their
// slot as it was, and keys unknown to the entity are ignored. When a value cannot be read, the
// slots before it have already been filled.
void NSPersistentStore::decodeAttributes(NSManagedObject& object, const Row& row) {
    try {
        const auto values = json::parse(row.values);
        const auto& attributes = values.at("attributes");
        for (std::size_t i = 0; i < object.entity()->attributes().size(); ++i) {
            const auto& attribute = object.entity()->attributes()[i];
            const auto found = attributes.find(attribute.name);
            if (found != attributes.end() && !found->is_null())
                object.attributes_[i] = decode(*found, attribute.attributeType);
        }
    } catch (const json::exception& error) {
        throw Error(Error::Code::coreData,
                    "The stored object " + std::to_string(row.id) + " cannot be read: " + error.what());
    }
}

std::vector<std::vector<std::int64_t>>
NSPersistentStore::decodeRelationships(const NSEntityDescription& entity, const Row& row) {
    // One list per relationship, in entity order, even when empty. With slots owner, items and
    // tag, {"owner":7,"items":[3,4]} gives {{7},{3,4},{}}.
    std::vector<std::vector<std::int64_t>> result(entity.relationships().size());
    try {
        const auto values = json::parse(row.values);
        const auto& relationships = values.at("relationships");
        for (std::size_t i = 0; i < result.size(); ++i) {
            const auto found = relationships.find(entity.relationships()[i].name);
            if (found == relationships.end())
                continue;
            if (found->is_array())
                result[i] = found->get<std::vector<std::int64_t>>();
            else
                result[i].push_back(found->get<std::int64_t>());
        }
    } catch (const json::exception& error) {
        throw Error(Error::Code::coreData,
                    "The stored object " + std::to_string(row.id) + " cannot be read: " + error.what());
    }
    return result;
}

} // namespace CoreData

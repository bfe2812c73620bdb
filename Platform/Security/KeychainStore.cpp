#include "Security/KeychainStore.h"

#include "Foundation/ProcessInfo.h"
#include "Security/PrivateFile.h"
#include "Security/SealingKey.h"
#include "Security/WriteAheadLog.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

namespace Security {
namespace {

constexpr int schemaVersion = 1;

// How long a statement waits for a lock another connection holds.
constexpr int busyTimeoutMilliseconds = 5000;
// How long the checkpoint after a commit waits for readers: a reader another process keeps open
// leaves the commit in the log (see transaction) rather than holding up the write's caller.
constexpr int checkpointWaitMilliseconds = 50;

struct Schema {
    const char* name; // part of every sealed value's associated data
    const char* table;
    std::vector<std::string> columns;
    std::vector<std::string> identity;
};

const Schema& schema(KeychainStore::ItemClass itemClass) {
    static const Schema genericPassword{"genericPassword",
                                        "genericPasswords",
                                        {"service", "account", "generic", "accessible"},
                                        {"service", "account"}};
    static const Schema key{"key",
                            "keyItems",
                            {"keyClass", "keyType", "keySizeInBits", "applicationLabel", "applicationTag"},
                            {"keyClass", "applicationLabel"}};
    return itemClass == KeychainStore::ItemClass::key ? key : genericPassword;
}

constexpr const char* createTables =
    "CREATE TABLE genericPasswords(id INTEGER PRIMARY KEY, service BLOB NOT NULL, "
    "account BLOB NOT NULL, generic BLOB NOT NULL, accessible BLOB NOT NULL, "
    "value BLOB NOT NULL, UNIQUE(service, account));"
    "CREATE TABLE keyItems(id INTEGER PRIMARY KEY, keyClass BLOB NOT NULL, "
    "keyType BLOB NOT NULL, keySizeInBits BLOB NOT NULL, "
    "applicationLabel BLOB NOT NULL, applicationTag BLOB NOT NULL, "
    "value BLOB NOT NULL, UNIQUE(keyClass, applicationLabel));"
    "CREATE TABLE meta(name TEXT PRIMARY KEY, value BLOB NOT NULL);";

// A known text sealed when the store is made: opening it proves the key file is the store's
// own, so nothing is ever written under a wrong key.
constexpr const char* keyCheckName = "keyCheck";
const Foundation::Data keyCheckText("keychain sealing key check");

OSStatus statusForSQLite(int rc) {
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return errSecSuccess;
    case SQLITE_CONSTRAINT:
        return errSecDuplicateItem;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return errSecDecode;
    case SQLITE_NOMEM:
        return errSecAllocate;
    default:
        return errSecIO;
    }
}

// Length-prefixed fields, so ("ab", "c") and ("a", "bc") never give the same bytes.
std::string associatedData(const Schema& schema, const KeychainStore::Attributes& attributes) {
    std::string aad = schema.name;
    for (const auto& column : schema.identity) {
        auto it = attributes.find(column);
        const std::string empty;
        const std::string& value = it == attributes.end() ? empty : it->second;
        auto size = static_cast<std::uint32_t>(value.size());
        for (int shift = 24; shift >= 0; shift -= 8)
            aad += static_cast<char>((size >> shift) & 0xff);
        aad += value;
    }
    return aad;
}

OSStatus checkColumns(const Schema& schema, const KeychainStore::Attributes& attributes) {
    for (const auto& [column, value] : attributes)
        if (std::find(schema.columns.begin(), schema.columns.end(), column) == schema.columns.end())
            return errSecParam;
    return errSecSuccess;
}

// Column names come only from the fixed schema (checked above); values are always bound.
std::string whereClause(const KeychainStore::Attributes& filter) {
    std::string sql;
    for (const auto& [column, value] : filter)
        sql += (sql.empty() ? " WHERE " : " AND ") + column + " = ?";
    return sql;
}

struct Row {
    std::int64_t id = 0;
    KeychainStore::Attributes attributes;
    Foundation::Data sealed;
};

} // namespace

struct KeychainStore::Connection {
    sqlite3* db = nullptr;
    std::optional<SealingKey> key;
    std::filesystem::path folder;
    PrivateFile store, keyFile;
    std::map<std::string, sqlite3_stmt*> statements;

    ~Connection() {
        for (auto& [sql, statement] : statements)
            sqlite3_finalize(statement);
        if (db)
            sqlite3_close_v2(db);
    }

    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // A cached prepared statement, reset and unbound when the holder goes.
    struct Statement {
        sqlite3_stmt* handle = nullptr;
        int rc = SQLITE_OK;
        Statement() = default;
        Statement(Statement&& other) noexcept : handle(std::exchange(other.handle, nullptr)), rc(other.rc) {}
        Statement& operator=(Statement&&) = delete;
        ~Statement() {
            if (handle) {
                sqlite3_reset(handle);
                sqlite3_clear_bindings(handle);
            }
        }
        void bind(int index, const std::string& bytes) {
            sqlite3_bind_blob(handle, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        }
        void bind(int index, const Foundation::Data& bytes) {
            sqlite3_bind_blob(handle, index, bytes.data(), static_cast<int>(bytes.count()), SQLITE_TRANSIENT);
        }
        std::string column(int index) const {
            auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle, index));
            return std::string(bytes ? bytes : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(handle, index)));
        }
    };

    Statement prepare(const std::string& sql) {
        Statement statement;
        auto it = statements.find(sql);
        if (it != statements.end()) {
            statement.handle = it->second;
            return statement;
        }
        statement.rc =
            sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement.handle, nullptr);
        if (statement.rc == SQLITE_OK)
            statements.emplace(sql, statement.handle);
        return statement;
    }

    OSStatus select(const Schema& schema, const Attributes& filter, Limit limit, std::vector<Row>& rows) {
        std::string sql = "SELECT id, value";
        for (const auto& column : schema.columns)
            sql += ", " + column;
        sql += std::string(" FROM ") + schema.table + whereClause(filter);
        sql += limit == Limit::one ? " ORDER BY id DESC LIMIT 1" : " ORDER BY id";
        auto statement = prepare(sql);
        if (statement.rc != SQLITE_OK)
            return statusForSQLite(statement.rc);
        int index = 1;
        for (const auto& [column, value] : filter)
            statement.bind(index++, value);
        int rc;
        while ((rc = sqlite3_step(statement.handle)) == SQLITE_ROW) {
            Row row;
            row.id = sqlite3_column_int64(statement.handle, 0);
            std::string sealed = statement.column(1);
            row.sealed = Foundation::Data(sealed);
            for (std::size_t i = 0; i < schema.columns.size(); ++i)
                row.attributes[schema.columns[i]] = statement.column(static_cast<int>(i) + 2);
            rows.push_back(std::move(row));
        }
        return statusForSQLite(rc);
    }

    OSStatus write(const std::string& sql, const std::vector<std::string>& values,
                   const Foundation::Data* sealed, std::optional<std::int64_t> id) {
        auto statement = prepare(sql);
        if (statement.rc != SQLITE_OK)
            return statusForSQLite(statement.rc);
        int index = 1;
        for (const auto& value : values)
            statement.bind(index++, value);
        if (sealed)
            statement.bind(index++, *sealed);
        if (id)
            sqlite3_bind_int64(statement.handle, index++, *id);
        return statusForSQLite(sqlite3_step(statement.handle));
    }

    std::optional<Foundation::Data> seal(const Schema& schema, const Attributes& attributes,
                                         const Foundation::Data& value) const {
        return key->seal(value, associatedData(schema, attributes));
    }

    std::optional<Foundation::Data> open(const Schema& schema, const Row& row) const {
        return key->open(row.sealed, associatedData(schema, row.attributes));
    }

    // Runs `body` inside BEGIN IMMEDIATE ... COMMIT, rolling back on any failure.
    //
    // Durability: with synchronous=FULL a COMMIT returns only after the write-ahead log holds the
    // transaction on disk, so an acknowledged write survives a crash or power loss. Each commit
    // is then checkpointed into the main file and the log truncated before the call returns, so
    // between calls acknowledged items live in the main file, which quick_check verifies at every
    // open; damage to the log can then cost nothing that was acknowledged. When the checkpoint
    // cannot run (another process is reading) the commit stays in the log, which is checked for
    // damage before it is opened, and the next write checkpoints it.
    template <class Body> OSStatus transaction(Body&& body) {
        int rc = exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK)
            return statusForSQLite(rc);
        OSStatus status = body();
        if (status == errSecSuccess) {
            rc = exec("COMMIT");
            if (rc == SQLITE_OK) {
                sqlite3_busy_timeout(db, checkpointWaitMilliseconds);
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
                sqlite3_busy_timeout(db, busyTimeoutMilliseconds);
                return errSecSuccess;
            }
            status = statusForSQLite(rc);
        }
        exec("ROLLBACK");
        return status;
    }

    // A truncated or damaged file is found when it is opened (the store is small), before any
    // write could build on it.
    OSStatus quickCheck() {
        auto check = prepare("PRAGMA quick_check(1)");
        int rc = check.rc == SQLITE_OK ? sqlite3_step(check.handle) : check.rc;
        if (rc != SQLITE_ROW)
            return statusForSQLite(rc) == errSecSuccess ? errSecDecode : statusForSQLite(rc);
        auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0));
        return result && std::string_view(result) == "ok" ? errSecSuccess : errSecDecode;
    }

    // Every table with every column the store reads; a store missing one is damaged, never
    // an empty keychain.
    OSStatus checkTables() {
        for (auto itemClass : {ItemClass::genericPassword, ItemClass::key}) {
            const Schema& s = schema(itemClass);
            std::string sql = "SELECT id, value";
            for (const auto& column : s.columns)
                sql += ", " + column;
            if (prepare(sql + " FROM " + s.table + " LIMIT 0").rc != SQLITE_OK)
                return errSecDecode;
        }
        return prepare("SELECT name, value FROM meta LIMIT 0").rc == SQLITE_OK ? errSecSuccess : errSecDecode;
    }

    // Whether the store was ever set up: a version, or any table at all.
    OSStatus isSetUp(bool& out) {
        auto version = prepare("PRAGMA user_version");
        int rc = version.rc == SQLITE_OK ? sqlite3_step(version.handle) : version.rc;
        if (rc != SQLITE_ROW)
            return statusForSQLite(rc) == errSecSuccess ? errSecDecode : statusForSQLite(rc);
        if (sqlite3_column_int(version.handle, 0) != 0) {
            out = true;
            return errSecSuccess;
        }
        return hasSchema(out);
    }

    // Whether the database holds any table, index or view at all.
    OSStatus hasSchema(bool& out) {
        auto count = prepare("SELECT count(*) FROM sqlite_master");
        int rc = count.rc == SQLITE_OK ? sqlite3_step(count.handle) : count.rc;
        if (rc != SQLITE_ROW)
            return statusForSQLite(rc) == errSecSuccess ? errSecDecode : statusForSQLite(rc);
        out = sqlite3_column_int64(count.handle, 0) > 0;
        return errSecSuccess;
    }

    OSStatus prepareSchema() {
        auto version = prepare("PRAGMA user_version");
        int rc = version.rc == SQLITE_OK ? sqlite3_step(version.handle) : version.rc;
        if (rc != SQLITE_ROW)
            return statusForSQLite(rc);
        int current = sqlite3_column_int(version.handle, 0);
        if (OSStatus status = quickCheck(); status != errSecSuccess)
            return status;
        if (current == schemaVersion) {
            if (OSStatus status = checkTables(); status != errSecSuccess)
                return status;
            return checkKey();
        }
        if (current != 0)
            return errSecDecode; // written by a newer build: leave it alone
        // Version 0 is a store that was never set up; one that holds tables anyway is damaged.
        bool tables = false;
        if (OSStatus status = hasSchema(tables); status != errSecSuccess)
            return status;
        if (tables)
            return errSecDecode;
        return transaction([&] {
            int rc = exec(createTables);
            if (rc == SQLITE_OK)
                rc = exec("PRAGMA user_version = 1");
            if (rc != SQLITE_OK)
                return statusForSQLite(rc);
            auto sealed = key->seal(keyCheckText, keyCheckName);
            if (!sealed)
                return errSecAllocate;
            return write("INSERT INTO meta(name, value) VALUES (?, ?)", {keyCheckName}, &*sealed,
                         std::nullopt);
        });
    }

    OSStatus checkKey() {
        auto check = prepare("SELECT value FROM meta WHERE name = ?");
        if (check.rc != SQLITE_OK)
            return statusForSQLite(check.rc);
        check.bind(1, std::string(keyCheckName));
        int rc = sqlite3_step(check.handle);
        if (rc != SQLITE_ROW)
            return rc == SQLITE_DONE ? errSecDecode : statusForSQLite(rc);
        auto opened = key->open(Foundation::Data(check.column(0)), keyCheckName);
        return opened == keyCheckText ? errSecSuccess : errSecDecode;
    }
};

KeychainStore& KeychainStore::shared() {
    static KeychainStore* store = new KeychainStore(); // lives until exit; callers may run late
    return *store;
}

KeychainStore::~KeychainStore() = default;

void KeychainStore::close() {
    Foundation::MutexLock lock(mutex_);
    connection_.reset();
}

namespace {

// Makes an empty store (no tables yet) beside the final name and renames it into place, so the
// store file is never seen empty: private from the start, with a valid SQLite header on disk.
OSStatus createStore(const std::filesystem::path& storePath) {
    const std::string temporary = storePath.string() + ".new";
    ::unlink(temporary.c_str()); // left by a crash while creating; never holds items
    int fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errSecIO;
    ::close(fd);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db,
                          "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA user_version = 0;"
                          "VACUUM;",
                          nullptr, nullptr, nullptr);
    if (db)
        sqlite3_close_v2(db); // the last connection: checkpoints and removes its log
    fd = rc == SQLITE_OK ? ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    // Another process may have created the store meanwhile: theirs stays.
    if (!synced || (::link(temporary.c_str(), storePath.c_str()) != 0 && errno != EEXIST)) {
        ::unlink(temporary.c_str());
        return errSecIO;
    }
    ::unlink(temporary.c_str());
    int dir = ::open(storePath.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return errSecSuccess;
}

} // namespace

OSStatus KeychainStore::connect(IfAbsent ifAbsent) {
    auto folder = Foundation::applicationDataDirectory();
    auto storePath = folder / "keychain.sqlite3";
    auto keyPath = folder / "keychain.key";
    // Records what kept the store from opening, naming the file (never a value).
    auto fail = [&](OSStatus status, const std::filesystem::path& file,
                    const std::string& what) VT_REQUIRES(mutex_) {
        problem_ = file.string() + " " + what + " (" + SecCopyErrorMessageString(status) + ")";
        return status;
    };
    auto privacy = [&](OSStatus status, const std::filesystem::path& file) VT_REQUIRES(mutex_) {
        return fail(status, file,
                    status == errSecAuthFailed ? "is not a private file of this user" : "cannot be examined");
    };
    PrivateFile store, keyFile;
    if (OSStatus status = PrivateFile::examine(storePath, store); status != errSecSuccess)
        return privacy(status, storePath);
    if (OSStatus status = PrivateFile::examine(keyPath, keyFile); status != errSecSuccess)
        return privacy(status, keyPath);
    if (connection_ && connection_->folder == folder && connection_->store.isSameFile(store) &&
        connection_->keyFile.isSameFile(keyFile))
        return errSecSuccess;
    connection_.reset();

    auto connection = std::make_unique<Connection>();
    connection->folder = folder;
    // A store file that exists but is empty was truncated (new stores appear whole, see
    // createStore), and a key file without a store means the store was deleted (the store is
    // made before its key): damage either way, not a new keychain.
    if (store.exists && store.info.st_size == 0)
        return fail(errSecDecode, storePath, "is empty");
    if (!store.exists && keyFile.exists)
        return fail(errSecDecode, storePath, "is missing while " + keyPath.filename().string() + " exists");
    // A keychain that was never written holds nothing: finding, changing or deleting items in it
    // creates no files (and costs no disk syncs at a first launch); the first add makes them.
    if (!store.exists && ifAbsent == IfAbsent::empty) {
        problem_.clear();
        return errSecItemNotFound;
    }
    if (!store.exists) {
        if (OSStatus status = createStore(storePath); status != errSecSuccess)
            return fail(status, storePath, "cannot be created");
    }
    const std::filesystem::path log = storePath.string() + "-wal";
    if (OSStatus status = checkWriteAheadLog(log); status != errSecSuccess)
        return fail(status, log,
                    status == errSecDecode ? "is damaged before transactions it still holds"
                                           : "cannot be read");
    if (OSStatus status = PrivateFile::examine(storePath, connection->store); status != errSecSuccess)
        return privacy(status, storePath);

    int rc = sqlite3_open_v2(storePath.c_str(), &connection->db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(connection->db, busyTimeoutMilliseconds);
        rc = connection->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
    }
    if (rc != SQLITE_OK)
        return fail(statusForSQLite(rc), storePath, std::string("cannot be opened: ") + sqlite3_errstr(rc));
    // A new key would open none of the values of a store that was set up; only a store that
    // never was (made here, or left by a crash before its key) may get one.
    bool setUp = false;
    if (OSStatus status = connection->isSetUp(setUp); status != errSecSuccess)
        return fail(status, storePath, status == errSecDecode ? "is damaged" : "cannot be read");
    if (OSStatus status = SealingKey::load(keyPath, !setUp, connection->key); status != errSecSuccess)
        return fail(status, keyPath,
                    keyFile.exists ? "is not a usable sealing key"
                    : setUp        ? "is missing while the store holds items"
                                   : "cannot be created");
    if (OSStatus status = PrivateFile::examine(keyPath, connection->keyFile); status != errSecSuccess)
        return privacy(status, keyPath);
    if (OSStatus status = connection->prepareSchema(); status != errSecSuccess)
        return fail(status, storePath,
                    status == errSecDecode ? "is damaged, or not sealed with " + keyPath.filename().string()
                                           : "cannot be read");
    connection_ = std::move(connection);
    problem_.clear();
    return errSecSuccess;
}

std::string KeychainStore::openProblem() {
    Foundation::MutexLock lock(mutex_);
    return problem_;
}

// Every public call: take the lock, make sure the right file is open, run, and drop the
// connection after a sign of damage so the next call examines the files afresh.
OSStatus KeychainStore::perform(IfAbsent ifAbsent, const std::function<OSStatus(Connection&)>& body) {
    Foundation::MutexLock lock(mutex_);
    OSStatus status = connect(ifAbsent);
    if (status == errSecSuccess)
        status = body(*connection_);
    if (status == errSecDecode || status == errSecIO)
        connection_.reset();
    return status;
}

OSStatus KeychainStore::add(const std::vector<Item>& items) {
    return perform(IfAbsent::create, [&](Connection& connection) {
        return connection.transaction([&] {
            for (const auto& item : items) {
                const Schema& s = schema(item.itemClass);
                if (OSStatus status = checkColumns(s, item.attributes); status != errSecSuccess)
                    return status;
                std::string sql = std::string("INSERT INTO ") + s.table + "(";
                std::string placeholders;
                Attributes stored;
                std::vector<std::string> values;
                for (const auto& column : s.columns) {
                    auto it = item.attributes.find(column);
                    values.push_back(it == item.attributes.end() ? std::string() : it->second);
                    stored[column] = values.back();
                    sql += column + ", ";
                    placeholders += "?, ";
                }
                sql += "value) VALUES (" + placeholders + "?)";
                auto sealed = connection.seal(s, stored, item.value);
                if (!sealed)
                    return errSecAllocate;
                if (OSStatus status = connection.write(sql, values, &*sealed, std::nullopt);
                    status != errSecSuccess)
                    return status;
            }
            return errSecSuccess;
        });
    });
}

OSStatus KeychainStore::copyMatching(ItemClass itemClass, const Attributes& filter, Limit limit,
                                     bool withValues, std::vector<Item>& out) {
    out.clear();
    const Schema& s = schema(itemClass);
    if (OSStatus status = checkColumns(s, filter); status != errSecSuccess)
        return status;
    return perform(IfAbsent::empty, [&](Connection& connection) {
        std::vector<Row> rows;
        if (OSStatus status = connection.select(s, filter, limit, rows); status != errSecSuccess)
            return status;
        if (rows.empty())
            return errSecItemNotFound;
        std::vector<Item> items;
        for (auto& row : rows) {
            Item item{itemClass, row.attributes, {}};
            if (withValues) {
                auto value = connection.open(s, row);
                if (!value)
                    return errSecDecode;
                item.value = std::move(*value);
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return errSecSuccess;
    });
}

OSStatus KeychainStore::update(ItemClass itemClass, const Attributes& filter, const Attributes& changes,
                               const std::optional<Foundation::Data>& value) {
    const Schema& s = schema(itemClass);
    if (OSStatus status = checkColumns(s, filter); status != errSecSuccess)
        return status;
    if (OSStatus status = checkColumns(s, changes); status != errSecSuccess)
        return status;
    // Nothing to change in a keychain that was never written.
    return perform(IfAbsent::empty, [&](Connection& connection) {
        return connection.transaction([&] {
            std::vector<Row> rows;
            if (OSStatus status = connection.select(s, filter, Limit::all, rows); status != errSecSuccess)
                return status;
            if (rows.empty())
                return errSecItemNotFound;
            std::string sql = std::string("UPDATE ") + s.table + " SET ";
            for (const auto& column : s.columns)
                sql += column + " = ?, ";
            sql += "value = ? WHERE id = ?";
            for (auto& row : rows) {
                auto plaintext = value ? value : connection.open(s, row);
                if (!plaintext)
                    return errSecDecode;
                for (const auto& [column, bytes] : changes)
                    row.attributes[column] = bytes;
                auto sealed = connection.seal(s, row.attributes, *plaintext);
                if (!sealed)
                    return errSecAllocate;
                std::vector<std::string> values;
                for (const auto& column : s.columns)
                    values.push_back(row.attributes[column]);
                if (OSStatus status = connection.write(sql, values, &*sealed, row.id);
                    status != errSecSuccess)
                    return status;
            }
            return errSecSuccess;
        });
    });
}

OSStatus KeychainStore::remove(ItemClass itemClass, const Attributes& filter) {
    const Schema& s = schema(itemClass);
    if (OSStatus status = checkColumns(s, filter); status != errSecSuccess)
        return status;
    return perform(IfAbsent::empty, [&](Connection& connection) {
        std::vector<std::string> values;
        for (const auto& [column, bytes] : filter)
            values.push_back(bytes);
        std::string sql = std::string("DELETE FROM ") + s.table + whereClause(filter);
        return connection.transaction([&] {
            if (OSStatus status = connection.write(sql, values, nullptr, std::nullopt);
                status != errSecSuccess)
                return status;
            return sqlite3_changes(connection.db) > 0 ? errSecSuccess : errSecItemNotFound;
        });
    });
}

} // namespace Security

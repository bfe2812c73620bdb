/*
 * Tests the keychain functions against a real store: a SQLite file with sealed values plus a
 * separate key file, both in a temporary folder. The store is one object shared by the whole
 * process, so tests close it to force a fresh open from disk and before a folder goes away. The
 * first tests cover status codes, query checking and matching. The later ones change permissions,
 * bytes, rows and logs behind the keychain's back and expect an error with the files left as they
 * were. The last ones cover a competing reader and several threads.
 */
#include "Security/KeychainStore.h"
#include "Security/SecItem.h"
#include "Security/SecKey.h"
#include "TestSupport/TemporaryDirectory.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>

using namespace Security;
using Foundation::Data;

namespace {

constexpr const char* service = "com.example.patient";

// Names one item by service and account, with the account stored as bytes in two attributes. A
// query built this way must therefore match both.
CFDictionary itemQuery(const std::string& account, const std::string& itemService = service) {
    return {{kSecClass, kSecClassGenericPassword},
            {kSecAttrService, itemService},
            {kSecAttrGeneric, Data(account)},
            {kSecAttrAccount, Data(account)}};
}

// Works on a copy, so the caller's query stays as it was. A name already present is replaced,
// which lets a test swap in a wrong value.
CFDictionary with(CFDictionary query, const CFDictionary& extra) {
    for (const auto& [name, value] : extra)
        query[name] = value;
    return query;
}

// Never overwrites: adding the same account and service again gives errSecDuplicateItem.
OSStatus addItem(const std::string& account, const std::string& value,
                 const std::string& itemService = service) {
    return SecItemAdd(
        with(itemQuery(account, itemService),
             {{kSecValueData, Data(value)}, {kSecAttrAccessible, kSecAttrAccessibleWhenUnlocked}}),
        nullptr);
}

// Fills value only on success, so after a failure it still holds what it held before.
OSStatus readItem(const std::string& account, std::string* value = nullptr) {
    CFTypeRef result;
    OSStatus status = SecItemCopyMatching(
        with(itemQuery(account), {{kSecMatchLimit, kSecMatchLimitOne}, {kSecReturnData, true}}), &result);
    if (status == errSecSuccess && value)
        *value = result.data() ? result.data()->toString() : "<not data>";
    return status;
}

OSStatus updateItem(const std::string& account, const std::string& value) {
    return SecItemUpdate(itemQuery(account), {{kSecValueData, Data(value)}});
}

// A missing file reads as an empty string.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL against the store file directly, as something other than the keychain would.
void withStoreDatabase(const std::filesystem::path& folder, const std::function<void(sqlite3*)>& body) {
    sqlite3* db = nullptr;
    // A fatal check in a helper leaves just the helper, so the test goes on after a failed open.
    // The same holds for checks inside body.
    ASSERT_EQ(sqlite3_open((folder / "keychain.sqlite3").c_str(), &db), SQLITE_OK);
    body(db);
    // This variant also accepts a connection with unfinished statements, as a failed check in body
    // can leave behind.
    sqlite3_close_v2(db);
}

// Gives each test a data folder of its own. Tear-down runs before members are destroyed, so the
// shared store is closed while its folder still exists.
class SecItemTest : public ::testing::Test {
protected:
    void TearDown() override { KeychainStore::shared().close(); }
    std::filesystem::path storePath() const { return folder.path() / "keychain.sqlite3"; }
    std::filesystem::path keyPath() const { return folder.path() / "keychain.key"; }
    TestSupport::ScopedDataFolder folder;
};

TEST_F(SecItemTest, StatusCodesFollowThePlatform) {
    struct Step {
        const char* what;
        std::function<OSStatus()> call;
        OSStatus expected;
    };
    // The order matters, as each step works on the state left by those before it. The calls are
    // wrapped in functions so that they run in the loop, not while the table is built.
    const Step steps[] = {
        {"read absent", [] { return readItem("token"); }, errSecItemNotFound},
        {"update absent", [] { return updateItem("token", "x"); }, errSecItemNotFound},
        {"delete absent", [] { return SecItemDelete(itemQuery("token")); }, errSecItemNotFound},
        {"add", [] { return addItem("token", "first"); }, errSecSuccess},
        {"add twice", [] { return addItem("token", "second"); }, errSecDuplicateItem},
        {"update present", [] { return updateItem("token", "second"); }, errSecSuccess},
        {"delete present", [] { return SecItemDelete(itemQuery("token")); }, errSecSuccess},
        {"read deleted", [] { return readItem("token"); }, errSecItemNotFound},
        {"delete all of an empty service",
         [] {
             return SecItemDelete({{kSecClass, kSecClassGenericPassword}, {kSecAttrService, service}});
         },
         errSecItemNotFound},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(step.call(), step.expected) << step.what;
        // The refused second add used the same text, so this value is checked right after the
        // update that should have stored it.
        if (std::string(step.what) == "update present") {
            std::string value;
            EXPECT_EQ(readItem("token", &value), errSecSuccess);
            EXPECT_EQ(value, "second");
        }
    }
}

TEST_F(SecItemTest, AKeychainNeverWrittenLeavesTheFolderAsItIs) {
    EXPECT_EQ(readItem("token"), errSecItemNotFound);
    EXPECT_EQ(updateItem("token", "x"), errSecItemNotFound);
    EXPECT_EQ(SecItemDelete(itemQuery("token")), errSecItemNotFound);
    // Reading, updating and deleting must not create a store or a key; the first add does that. A
    // store that doesn't exist yet is no open problem either.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(KeychainStore::shared().openProblem(), "");

    ASSERT_EQ(addItem("token", "value"), errSecSuccess);
    EXPECT_TRUE(std::filesystem::exists(storePath()));
    EXPECT_TRUE(std::filesystem::exists(keyPath()));
    std::string value;
    EXPECT_EQ(readItem("token", &value), errSecSuccess);
    EXPECT_EQ(value, "value");
}

TEST_F(SecItemTest, MalformedQueriesAreRejected) {
    // The keychain is empty, so errSecParam instead of errSecItemNotFound shows that a query is
    // checked before anything is looked up.
    const std::pair<CFDictionary, OSStatus> cases[] = {
        {{{kSecAttrService, service}}, errSecParam},                            // no class
        {{{kSecClass, "certificate"}}, errSecParam},                            // unknown class
        {with(itemQuery("a"), {{kSecAttrAccessGroup, "group"}}), errSecParam},  // not offered
        {with(itemQuery("a"), {{kSecAttrApplicationTag, "tag"}}), errSecParam}, // other class
        {with(itemQuery("a"), {{kSecMatchLimit, "three"}}), errSecParam},       // bad limit
        {with(itemQuery("a"), {{kSecReturnRef, true}}), errSecParam},           // no refs here
        {with(itemQuery("a"), {{kSecAttrService, 7}}), errSecParam},            // wrong type
        {with(itemQuery("a"), {{kSecReturnAttributes, true}}), errSecUnimplemented},
    };
    for (const auto& [query, expected] : cases) {
        // Starts with a value so that the null check proves a failed call clears the result.
        CFTypeRef result = "untouched";
        EXPECT_EQ(SecItemCopyMatching(query, &result), expected);
        EXPECT_TRUE(result.isNull());
    }
    EXPECT_EQ(SecItemAdd(with(itemQuery("a"), {{kSecValueData, "text, not data"}}), nullptr), errSecParam);
    EXPECT_EQ(SecItemAdd(with(itemQuery("a"), {{kSecAttrAccessible, "sometimes"}}), nullptr), errSecParam);
    // A limit is valid when reading but not when deleting, where all matches go.
    EXPECT_EQ(SecItemDelete(with(itemQuery("a"), {{kSecMatchLimit, kSecMatchLimitAll}})), errSecParam);
    // An update must change something, and it cannot move an item to another class.
    EXPECT_EQ(SecItemUpdate(itemQuery("a"), {}), errSecParam);
    EXPECT_EQ(SecItemUpdate(itemQuery("a"), {{kSecClass, kSecClassKey}}), errSecParam);
}

TEST_F(SecItemTest, MatchAllAndDeleteEveryItemOfAServiceOnly) {
    ASSERT_EQ(addItem("a", "1"), errSecSuccess);
    ASSERT_EQ(addItem("b", "2"), errSecSuccess);
    // Shares its account name with the first item, so only the service tells the two apart.
    ASSERT_EQ(addItem("a", "other service", "com.example.other"), errSecSuccess);
    CFTypeRef key = SecKeyCreateRandomKey({{kSecAttrKeyType, kSecAttrKeyTypeRSA},
                                           {kSecAttrKeySizeInBits, 2048},
                                           {kSecAttrIsPermanent, true},
                                           {kSecAttrApplicationTag, "tag"}},
                                          nullptr);
    ASSERT_TRUE(key.key());

    CFDictionary serviceQuery{{kSecClass, kSecClassGenericPassword}, {kSecAttrService, service}};
    CFTypeRef all;
    // Asking for all matches gives an array, even though a single match comes back as plain data
    // elsewhere.
    ASSERT_EQ(SecItemCopyMatching(
                  with(serviceQuery, {{kSecMatchLimit, kSecMatchLimitAll}, {kSecReturnData, true}}), &all),
              errSecSuccess);
    ASSERT_TRUE(all.array());
    ASSERT_EQ(all.array()->size(), 2u);
    EXPECT_EQ(*all.array()->at(0).data(), Data("1")); // oldest first
    EXPECT_EQ(*all.array()->at(1).data(), Data("2"));

    EXPECT_EQ(SecItemDelete(serviceQuery), errSecSuccess);
    EXPECT_EQ(readItem("a"), errSecItemNotFound);
    EXPECT_EQ(readItem("b"), errSecItemNotFound);
    // The other service's item and the key have to survive a delete that names neither.
    EXPECT_EQ(SecItemCopyMatching(itemQuery("a", "com.example.other"), nullptr), errSecSuccess);
    EXPECT_EQ(SecItemCopyMatching({{kSecClass, kSecClassKey}, {kSecAttrApplicationTag, "tag"}}, nullptr),
              errSecSuccess);
}

TEST_F(SecItemTest, UpdateKeepsIdentitiesUniqueAndReseals) {
    ASSERT_EQ(addItem("a", "value a"), errSecSuccess);
    ASSERT_EQ(addItem("b", "value b"), errSecSuccess);
    // Gives the account as text although the items were added with bytes; the two forms must match
    // the same item.
    CFDictionary queryA{
        {kSecClass, kSecClassGenericPassword}, {kSecAttrService, service}, {kSecAttrAccount, "a"}};
    // The new name is taken, so the rename must fail and leave the item that holds it untouched.
    EXPECT_EQ(SecItemUpdate(queryA, {{kSecAttrAccount, "b"}}), errSecDuplicateItem);
    std::string value;
    EXPECT_EQ(readItem("b", &value), errSecSuccess);
    EXPECT_EQ(value, "value b");

    // A renamed item keeps its value, sealed for its new identity.
    EXPECT_EQ(SecItemUpdate(queryA, {{kSecAttrAccount, "c"}}), errSecSuccess);
    CFTypeRef result;
    // The query is written out because readItem("c") would also ask for "c" as the generic
    // attribute, which the rename didn't change.
    ASSERT_EQ(SecItemCopyMatching({{kSecClass, kSecClassGenericPassword},
                                   {kSecAttrService, service},
                                   {kSecAttrAccount, "c"},
                                   {kSecReturnData, true}},
                                  &result),
              errSecSuccess);
    EXPECT_EQ(*result.data(), Data("value a"));
}

TEST_F(SecItemTest, ValuesSurviveReopeningAndAreNeverStoredInTheClear) {
    const std::string secret = "eyJhbGciOiJSUzM4NCJ9.secret-access-token";
    // A zero byte and bytes that are not valid UTF-8 catch any handling of values as C strings or
    // text.
    std::vector<std::uint8_t> binary = {0x00, 0xff, 0x10, 0x80};
    ASSERT_EQ(addItem("token", secret), errSecSuccess);
    ASSERT_EQ(SecItemAdd(with(itemQuery("bytes"), {{kSecValueData, Data(binary)}}), nullptr), errSecSuccess);
    // An item added without a value is allowed and reads back as empty data.
    ASSERT_EQ(SecItemAdd(itemQuery("empty"), nullptr), errSecSuccess);

    // Makes the reads below come from the files instead of an already open store.
    KeychainStore::shared().close();
    std::string value;
    EXPECT_EQ(readItem("token", &value), errSecSuccess);
    EXPECT_EQ(value, secret);
    EXPECT_EQ(readItem("bytes", &value), errSecSuccess);
    EXPECT_EQ(Data(value), Data(binary));
    EXPECT_EQ(readItem("empty", &value), errSecSuccess);
    EXPECT_EQ(value, "");

    KeychainStore::shared().close();
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        // The prefix covers the store, its key and whatever log files SQLite left beside them.
        if (entry.path().filename().string().rfind("keychain", 0) != 0)
            continue;
        EXPECT_EQ(fileBytes(entry.path()).find("secret-access-token"), std::string::npos) << entry.path();
        struct stat info {};
        ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
        // Exactly read and write for the owner, with no bits for anyone else.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
    }
}

TEST_F(SecItemTest, TamperedValuesAreErrorsNeverData) {
    ASSERT_EQ(addItem("token", "value of token"), errSecSuccess);
    ASSERT_EQ(addItem("other", "value of other"), errSecSuccess);
    withStoreDatabase(folder.path(), [](sqlite3* db) {
        sqlite3_stmt* statement = nullptr;
        // SQLite never treats a blob as equal to text, so the cast lets the account be compared
        // with a literal.
        sqlite3_prepare_v2(db, "SELECT value FROM genericPasswords WHERE CAST(account AS TEXT) = 'token'", -1,
                           &statement, nullptr);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        // Copied before the statement is finalized, since the column's memory goes with it.
        std::string sealed(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                           sqlite3_column_bytes(statement, 0));
        sqlite3_finalize(statement);
        // Flips one bit in the middle and keeps the length, so only a check of the content can
        // notice.
        sealed[sealed.size() / 2] ^= 0x01;
        sqlite3_prepare_v2(db, "UPDATE genericPasswords SET value = ? WHERE CAST(account AS TEXT) = 'token'",
                           -1, &statement, nullptr);
        sqlite3_bind_blob(statement, 1, sealed.data(), static_cast<int>(sealed.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
    });
    // The damage stays confined to one item: its neighbour still opens.
    EXPECT_EQ(readItem("token"), errSecDecode);
    EXPECT_EQ(readItem("other"), errSecSuccess);

    // A sealed value moved to another item does not open there either.
    withStoreDatabase(folder.path(), [](sqlite3* db) {
        // The copied value is intact, so it can be refused only because the seal is tied to the
        // item it was made for.
        ASSERT_EQ(
            sqlite3_exec(db,
                         "UPDATE genericPasswords SET value = (SELECT value FROM genericPasswords WHERE "
                         "CAST(account AS TEXT) = 'other') WHERE CAST(account AS TEXT) = 'token'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
    });
    EXPECT_EQ(readItem("token"), errSecDecode);
    // An update of the value alone replaces the damaged seal.
    EXPECT_EQ(updateItem("token", "fresh"), errSecSuccess);
    EXPECT_EQ(readItem("token"), errSecSuccess);
}

TEST_F(SecItemTest, FilesOpenToOthersAreRefused) {
    ASSERT_EQ(addItem("token", "value"), errSecSuccess);
    // Either file alone being readable by others is enough to refuse access.
    for (const auto& path : {storePath(), keyPath()}) {
        ::chmod(path.c_str(), 0644);
        // The store is still open from the previous successful call, so the permissions must be
        // checked again on later calls; after the close below, on opening too.
        EXPECT_EQ(readItem("token"), errSecAuthFailed) << path;
        EXPECT_EQ(addItem("new", "value"), errSecAuthFailed) << path;
        KeychainStore::shared().close();
        EXPECT_EQ(readItem("token"), errSecAuthFailed) << path;
        ::chmod(path.c_str(), 0600);
        // Restoring the mode is enough to recover, as the refusal changed nothing.
        EXPECT_EQ(readItem("token"), errSecSuccess) << path;
    }
    // Shows that the refused adds left no item behind.
    EXPECT_EQ(readItem("new"), errSecItemNotFound);
}

TEST_F(SecItemTest, DamagedFilesAreErrorsAndAreLeftInPlace) {
    // Fills a keychain, closes it, rewrites one file and returns the damaged bytes for a later
    // comparison. Its check is non-fatal because a fatal one cannot be used in a function that
    // returns a value.
    auto damage = [&](const std::filesystem::path& path, const std::function<void(std::string&)>& change) {
        EXPECT_EQ(addItem("token", std::string(3000, 'v')), errSecSuccess);
        KeychainStore::shared().close();
        std::string bytes = fileBytes(path);
        change(bytes);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anyone reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return bytes;
    };
    struct Case {
        const char* what;
        bool keyFile;
        std::function<void(std::string&)> change;
    };
    const Case cases[] = {
        {"truncated store", false, [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"store overwritten", false, [](std::string& bytes) { bytes.assign(bytes.size(), 'x'); }},
        {"truncated key", true, [](std::string& bytes) { bytes.resize(16); }},
        {"replaced key", true, [](std::string& bytes) { bytes.assign(32, 'k'); }},
    };
    for (const auto& c : cases) {
        // Takes over from the fixture's folder for one round, so damage from one case cannot reach
        // the next.
        TestSupport::ScopedDataFolder caseFolder;
        auto path = caseFolder.path() / (c.keyFile ? "keychain.key" : "keychain.sqlite3");
        std::string damaged = damage(path, c.change);
        std::string value;
        EXPECT_EQ(readItem("token", &value), errSecDecode) << c.what;
        EXPECT_EQ(addItem("new", "value"), errSecDecode) << c.what;
        // Neither the read nor the add may repair, replace or recreate the file, since that would
        // destroy what could still be recovered.
        EXPECT_EQ(fileBytes(path), damaged) << c.what;
        KeychainStore::shared().close();
    }

    // The key gone while the store holds values: a fresh key would open none of them.
    TestSupport::ScopedDataFolder keyless;
    ASSERT_EQ(addItem("token", "value"), errSecSuccess);
    KeychainStore::shared().close();
    std::filesystem::remove(keyless.path() / "keychain.key");
    EXPECT_EQ(readItem("token"), errSecDecode);
    EXPECT_FALSE(std::filesystem::exists(keyless.path() / "keychain.key"));
}

// Every keychain file of the folder but SQLite's shared-memory index, by name.
std::map<std::string, std::string> keychainFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        // SQLite rebuilds the -shm file from the log, so its bytes can differ without any damage
        // and would spoil a comparison.
        if (name.rfind("keychain", 0) == 0 && !name.ends_with("-shm"))
            files[name] = fileBytes(entry.path());
    }
    return files;
}

void overwrite(const std::filesystem::path& path, std::size_t offset, std::size_t count) {
    std::string bytes = fileBytes(path);
    // Beyond the end, replace would shorten the part it removes but still insert the full count,
    // making the file longer instead of damaging it in place.
    ASSERT_GE(bytes.size(), offset + count) << path;
    bytes.replace(offset, count, std::string(count, 'x'));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Twenty items committed to the write-ahead log and left there, as after a crash while another
// process held the store open: a reader's snapshot keeps them from being checkpointed.
void commitToTheLogOnly(const std::filesystem::path& folder) {
    // Creates the store and its table before the reader opens them.
    ASSERT_EQ(addItem("first", "value"), errSecSuccess);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "keychain.sqlite3").c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no snapshot; the SELECT does, and the open transaction then holds on to
    // it.
    ASSERT_EQ(
        sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM genericPasswords;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(addItem("logged" + std::to_string(i), std::string(500, 'l')), errSecSuccess);
    // The reader is still connected, so this is not the last close and SQLite leaves the log in
    // place.
    KeychainStore::shared().close();
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    // Closing the last connection would normally copy the log into the store and delete it; this
    // setting prevents that.
    sqlite3_db_config(reader, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(reader);
    // With 4096-byte pages, a commit adds at least one frame of 24 + 4096 bytes after the log's
    // 32-byte header. Twenty commits make 82,432 bytes or more, above the 81,920 asked for here.
    ASSERT_GT(std::filesystem::file_size(folder / "keychain.sqlite3-wal"), 20u * 4096);
}

TEST_F(SecItemTest, DamageIsReportedAndNeverTakenForAnEmptyKeychain) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& folder)> damage;
        bool reported; // false: nothing acknowledged was hurt, every item reads back
    };
    const Case cases[] = {
        {"store truncated to nothing",
         [](const auto& folder) { std::ofstream(folder / "keychain.sqlite3", std::ios::trunc); }, true},
        {"a page overwritten",
         [](const auto& folder) {
             const auto path = folder / "keychain.sqlite3";
             // Hits the last page of the file, so the header at the front stays valid and opening
             // alone doesn't reveal the damage.
             overwrite(path, std::filesystem::file_size(path) - 4096, 4096);
         },
         true},
        {"store deleted, its key kept",
         [](const auto& folder) { std::filesystem::remove(folder / "keychain.sqlite3"); }, true},
        {"item table missing",
         [](const auto& folder) {
             withStoreDatabase(folder, [](sqlite3* db) {
                 // Done with ordinary SQL, so SQLite itself sees a sound database; only the
                 // missing table gives it away.
                 ASSERT_EQ(sqlite3_exec(db, "DROP TABLE genericPasswords", nullptr, nullptr, nullptr),
                           SQLITE_OK);
             });
         },
         true},
        {"log holding commits damaged in the middle",
         [](const auto& folder) {
             commitToTheLogOnly(folder);
             const auto log = folder / "keychain.sqlite3-wal";
             // SQLite stops reading a log at the first frame whose checksum fails and drops later
             // commits without an error. The keychain has to report the loss itself.
             overwrite(log, std::filesystem::file_size(log) / 3, 8192);
         },
         true},
        {"garbage over the emptied log",
         [](const auto& folder) { std::ofstream(folder / "keychain.sqlite3-wal") << std::string(8192, 'x'); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ScopedDataFolder caseFolder;
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(addItem("item" + std::to_string(i), std::string(1000, 'v')), errSecSuccess);
        KeychainStore::shared().close();
        // Taken before the damage, and used further down to restore the folder. Items that a
        // damage step adds are not part of it.
        const auto healthy = keychainFiles(caseFolder.path());
        c.damage(caseFolder.path());
        // Taken after the damage and before the keychain touches the folder again, so any later
        // change to the files shows.
        const auto damaged = keychainFiles(caseFolder.path());

        if (!c.reported) {
            for (int i = 0; i < 20; ++i)
                EXPECT_EQ(readItem("item" + std::to_string(i)), errSecSuccess) << i;
            EXPECT_EQ(addItem("new", "value"), errSecSuccess);
            KeychainStore::shared().close();
            continue;
        }
        EXPECT_EQ(readItem("item0"), errSecDecode);
        // The log's name begins with the store's name, so a message about either file passes.
        EXPECT_NE(KeychainStore::shared().openProblem().find("keychain.sqlite3"), std::string::npos)
            << KeychainStore::shared().openProblem();
        EXPECT_EQ(addItem("new", "value"), errSecDecode);
        KeychainStore::shared().close();
        // A second try after a fresh open must fail too: the first may not have started a new,
        // empty keychain.
        EXPECT_EQ(readItem("item0"), errSecDecode);
        KeychainStore::shared().close();
        // Compares names as well as bytes, so an added or removed file fails as much as a changed
        // one.
        EXPECT_EQ(keychainFiles(caseFolder.path()), damaged);

        // Nothing was lost: with the files put back, every item reads and the next write succeeds.
        for (const auto& entry : std::filesystem::directory_iterator(caseFolder.path()))
            if (entry.path().filename().string().rfind("keychain", 0) == 0)
                std::filesystem::remove(entry.path());
        for (const auto& [name, bytes] : healthy)
            std::ofstream(caseFolder.path() / name, std::ios::binary) << bytes;
        // The rewritten files get default permissions, which may let others read them, and the
        // keychain refuses such files.
        for (auto& name : {"keychain.sqlite3", "keychain.key"})
            std::filesystem::permissions(caseFolder.path() / name, std::filesystem::perms::owner_read |
                                                                       std::filesystem::perms::owner_write);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(readItem("item" + std::to_string(i)), errSecSuccess) << i;
        EXPECT_EQ(addItem("new", "value"), errSecSuccess);
        // The problem text must not outlive the problem once the store opens again.
        EXPECT_EQ(KeychainStore::shared().openProblem(), "");
        KeychainStore::shared().close();
    }
}

// Makes SQLite's default file system one that records the time SQLite asks to sleep while it
// waits for a lock, and returns at once: the waits are counted, not spent.
class RecordedSleeps {
public:
    // Copies the default file system and replaces only its name and its sleep function, so real
    // files are still used.
    RecordedSleeps() : base_(sqlite3_vfs_find(nullptr)), recording_(*base_) {
        recording_.zName = "recorded-sleeps";
        // SQLite takes a plain function pointer, so the lambda can't capture anything; that is why
        // the total is static. Returning the requested time tells SQLite that it has slept.
        recording_.xSleep = [](sqlite3_vfs*, int microseconds) {
            total += microseconds;
            return microseconds;
        };
        total = 0;
        // The 1 makes this the default for connections opened from now on. Open ones keep their
        // file system, so create the object before the keychain opens its store.
        sqlite3_vfs_register(&recording_, 1);
    }
    // Connections using the recording file system must be closed by now, since the object they
    // point to goes away.
    ~RecordedSleeps() {
        sqlite3_vfs_unregister(&recording_);
        sqlite3_vfs_register(base_, 1);
    }
    static std::chrono::microseconds asked() { return std::chrono::microseconds(total); }

private:
    // Shared by all instances and reset by the constructor, so use one at a time.
    static inline long long total = 0;
    sqlite3_vfs* base_;
    sqlite3_vfs recording_;
};

TEST_F(SecItemTest, AReaderInAnotherProcessDoesNotHoldUpWrites) {
    // Must come before the first keychain call, which opens the store.
    RecordedSleeps sleeps;
    commitToTheLogOnly(folder.path());
    // Each write waits briefly for the reader, then leaves its commit in the log.
    EXPECT_GT(sleeps.asked(), std::chrono::microseconds(0));
    // Allows 20 writes at 100 milliseconds each, 2 seconds in total. This bounds the sum, so a
    // single write may wait longer.
    EXPECT_LE(sleeps.asked(), 20 * std::chrono::milliseconds(100));
    // Closed here, not at tear-down: its connection uses the recording file system, which goes
    // with `sleeps` at the end of this body.
    KeychainStore::shared().close();
}

TEST_F(SecItemTest, CommitsLeftInAnIntactLogAreKept) {
    // No connection is open afterwards, so the reads below have to recover the commits from the
    // log on disk.
    commitToTheLogOnly(folder.path());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(readItem("logged" + std::to_string(i)), errSecSuccess) << i;
    // The next write moves them into the store file and empties the log.
    EXPECT_EQ(addItem("new", "value"), errSecSuccess);
    // The log file still exists but holds nothing.
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "keychain.sqlite3-wal"), 0u);
}

TEST_F(SecItemTest, ManyThreadsAtOnce) {
    // Gives 8 × 25 = 200 rounds. Each thread has an item of its own, and all of them compete for
    // one shared item.
    constexpr int threads = 8, rounds = 25;
    std::atomic<int> failures = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value because the loop changes it while threads run;
        // the counter is shared by reference and is atomic.
        workers.emplace_back([t, &failures] {
            std::string own = "own" + std::to_string(t);
            for (int i = 0; i < rounds; ++i) {
                std::string value = std::to_string(i);
                // Succeeds in a thread's first round; later rounds find the item and update it
                // instead.
                OSStatus status = addItem(own, value);
                if (status == errSecDuplicateItem)
                    status = updateItem(own, value);
                // Everyone writes the shared item: add or, when it exists, update.
                OSStatus shared = addItem("shared", value);
                if (shared == errSecDuplicateItem)
                    shared = updateItem("shared", value);
                std::string read;
                // Only this thread writes its own item, so it must read back exactly this round's
                // value. The shared item may already hold another thread's value, so only its
                // status counts.
                if (status != errSecSuccess || shared != errSecSuccess ||
                    readItem(own, &read) != errSecSuccess || read != value)
                    ++failures;
            }
        });
    }
    // All threads have to finish before the counter is final and before tear-down closes the store
    // they use.
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(readItem("shared"), errSecSuccess);
}

} // namespace

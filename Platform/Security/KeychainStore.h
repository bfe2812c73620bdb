#pragma once
// The file behind the keychain: one SQLite store in the data folder ("keychain.sqlite3", mode
// 0600) whose values are sealed under the key in "keychain.key" (0600). It follows the data
// folder, re-checks both files on every call, runs each call as one durable transaction and
// serialises calls from many threads. Item semantics live in SecItem; this holds rows.

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Data.h"
#include "Security/OSStatus.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Security {

class KeychainStore {
public:
    enum class ItemClass { genericPassword, key };
    enum class Limit { one, all };
    // Attribute columns of the item's class mapped to their bytes. Generic passwords have
    // "service", "account", "generic", "accessible" (identity: service + account); keys have
    // "keyClass", "keyType", "keySizeInBits", "applicationLabel", "applicationTag"
    // (identity: keyClass + applicationLabel). Missing columns are stored empty.
    using Attributes = std::map<std::string, std::string>;
    struct Item {
        ItemClass itemClass = ItemClass::genericPassword;
        Attributes attributes;
        Foundation::Data value; // in the clear here; sealed in the file
    };

    static KeychainStore& shared();

    // All items or none; errSecDuplicateItem when one's identity is taken.
    OSStatus add(const std::vector<Item>& items);
    // With `withValues` every value is opened (errSecDecode when any fails its seal check);
    // Limit::one gives the newest match, Limit::all oldest first.
    OSStatus copyMatching(ItemClass itemClass, const Attributes& filter, Limit limit, bool withValues,
                          std::vector<Item>& out);
    // Sets `changes` and, when given, the new value on every match; values are resealed for the
    // item's new identity.
    OSStatus update(ItemClass itemClass, const Attributes& filter, const Attributes& changes,
                    const std::optional<Foundation::Data>& value);
    OSStatus remove(ItemClass itemClass, const Attributes& filter);

    // Closes the file; the next call opens and checks it again.
    void close();
    // Why the store last failed to open, naming the file ("<path> is empty (...)"); empty while
    // it opens. Holds no item data, so it may be logged.
    std::string openProblem();

    ~KeychainStore();

private:
    KeychainStore() = default;
    struct Connection;
    // When the store does not exist yet: `empty` answers errSecItemNotFound and leaves the folder
    // as it is (nothing to read, change or delete); `create` makes the store and its key.
    enum class IfAbsent { empty, create };
    OSStatus connect(IfAbsent ifAbsent) VT_REQUIRES(mutex_);
    OSStatus perform(IfAbsent ifAbsent, const std::function<OSStatus(Connection&)>& body);

    Foundation::Mutex mutex_;
    std::unique_ptr<Connection> connection_ VT_GUARDED_BY(mutex_);
    std::string problem_ VT_GUARDED_BY(mutex_);
};

} // namespace Security

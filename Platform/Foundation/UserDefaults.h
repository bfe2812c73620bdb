#pragma once
// The user's settings: property-list values by key, kept in one JSON file in the app's data
// folder ("UserDefaults.json"). The file is read on first use and rewritten atomically (mode 0600)
// after every change. A file that cannot be read is reported, moved aside as
// "UserDefaults.json.corrupt" (nothing is silently lost) and replaced. Safe from any thread.
//
// A write that fails (a full disk) leaves the earlier file as it was; the values stay in memory
// and are written again at the next change, at `synchronize()` and when the object goes away.
// Each failed write posts `didFailToSaveNotification`; the log names each kind of failure once,
// until a write succeeds again.
//
// The typed getters carry the Objective-C selector names because `bool` and `double` are C++
// keywords.

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Notification.h"
#include "Foundation/PropertyListValue.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Foundation {

class UserDefaults {
public:
    // The instance the app uses, backed by the data folder's file (created on first use).
    static UserDefaults& standard();
    // Tests: installs `defaults` as the standard instance; nullptr goes back to the data folder's
    // file on next use. Only while no other thread holds the standard instance.
    static void setStandard(std::shared_ptr<UserDefaults> defaults);

    // Posted (synchronously, on the thread that changed a value) after a write of the file failed;
    // userInfo "error" holds the reason as a std::string. The object is empty.
    static const Notification::Name didFailToSaveNotification;

    explicit UserDefaults(std::filesystem::path file);
    // Writes values a failed write left unsaved, once more.
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::filesystem::path& file() const { return file_; }

    std::optional<PropertyListValue> objectForKey(const std::string& key) const;
    std::optional<std::string> stringForKey(const std::string& key) const;
    std::optional<Data> dataForKey(const std::string& key) const;
    std::optional<PropertyListValue::Array> arrayForKey(const std::string& key) const;
    std::optional<PropertyListValue::Dictionary> dictionaryForKey(const std::string& key) const;
    // A Boolean, or a number other than zero; false when absent or of another kind.
    bool boolForKey(const std::string& key) const;
    // An integer, a real (truncated) or a Boolean (0/1); 0 when absent or of another kind.
    std::int64_t integerForKey(const std::string& key) const;
    // A real, an integer or a Boolean; 0 when absent or of another kind.
    double doubleForKey(const std::string& key) const;

    // Stores `value` under `key`; no value removes the key.
    void set(std::optional<PropertyListValue> value, const std::string& key);
    void removeObject(const std::string& key);
    // Writes the values when a change is not yet on disk; false when that write failed (also
    // reported as above). True when there was nothing to write.
    bool synchronize();

    // Codable values: the UTF-8 JSON text stored as data.
    void setCodable(const nlohmann::json& value, const std::string& key);
    // Nothing when absent, not data, or not valid JSON.
    std::optional<nlohmann::json> codableForKey(const std::string& key) const;

private:
    // Loads on first use.
    PropertyListValue::Dictionary& values() const VT_REQUIRES(mutex_);
    // Writes the file; the reason when that failed.
    std::optional<std::string> save() VT_REQUIRES(mutex_);
    // Logs (once per kind) and posts the failure; called without mutex_ held.
    void reportFailure(const std::optional<std::string>& failure);

    const std::filesystem::path file_;
    mutable Mutex mutex_;
    mutable std::optional<PropertyListValue::Dictionary> values_ VT_GUARDED_BY(mutex_);
    bool unsaved_ VT_GUARDED_BY(mutex_) = false; // a change the file does not hold yet
    // The kind of failure already logged; empty after a success.
    std::string lastLoggedFailure_ VT_GUARDED_BY(mutex_);
};

} // namespace Foundation

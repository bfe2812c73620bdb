/*
 * Keeps a map of property-list values in memory and mirrors it to a JSON file through a pair of
 * recursive converters, encode and decode. The first access to a value loads the map; a change
 * edits it and then writes the whole map out again while still holding mutex_. Failed writes set
 * unsaved_, which lets synchronize(), a later set() or the destructor try again. Failures are
 * posted to observers only after the lock is released, while problems are logged at the point
 * where they are found. The typed getters all build on objectForKey(), which hands out copies.
 */
#include "Foundation/UserDefaults.h"

#include "Foundation/AtomicFile.h"
#include "Foundation/LogSink.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/ProcessInfo.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Foundation {

using json = nlohmann::json;
using Dictionary = PropertyListValue::Dictionary;

namespace {

// The one place problems with the defaults files are reported.
void reportProblem(std::string message, LogLevel level = LogLevel::error) {
    LogSink::write({.level = level,
                    .subsystem = "Foundation",
                    .category = "UserDefaults",
                    .message = std::move(message)});
}

// JSON has no data, date or non-finite numbers, so those are written as one-member objects
// {"$data": base64}, {"$date": seconds since 2001}, {"$real": "nan"|"inf"|"-inf"}. A dictionary
// that looks like one of these is itself wrapped as {"$dict": {...}}, so every tree reads back as
// it was written.
constexpr const char* dataTag = "$data";
constexpr const char* dateTag = "$date";
constexpr const char* realTag = "$real";
constexpr const char* dictTag = "$dict";

// Shared by encode, which wraps dictionaries that look like a tag, and decode, which recognises
// tags. A new tag has to be added here as well as in decodeTagged, or the two directions stop
// matching.
bool isTag(const std::string& key) {
    return key == dataTag || key == dateTag || key == realTag || key == dictTag;
}

json encode(const PropertyListValue& value) {
    switch (value.kind()) {
    case PropertyListValue::Kind::string:
        return *value.string();
    case PropertyListValue::Kind::integer:
        return *value.integer();
    case PropertyListValue::Kind::real: {
        const double real = *value.real();
        // A whole real keeps its kind through the file: 1.0 is written as "1.0", not "1", and so
        // is parsed as a float again.
        if (std::isfinite(real))
            return real;
        return {{realTag, std::isnan(real) ? "nan" : real > 0 ? "inf" : "-inf"}};
    }
    case PropertyListValue::Kind::boolean:
        return *value.boolean();
    case PropertyListValue::Kind::date:
        return {{dateTag, value.date()->timeIntervalSinceReferenceDate()}};
    case PropertyListValue::Kind::data:
        return {{dataTag, value.data()->base64EncodedString()}};
    case PropertyListValue::Kind::array: {
        json result = json::array();
        for (const auto& item : *value.array())
            result.push_back(encode(item));
        return result;
    }
    case PropertyListValue::Kind::dictionary: {
        json result = json::object();
        for (const auto& [key, item] : *value.dictionary())
            result[key] = encode(item);
        // The check runs on the finished object. A stored dictionary {"$date": 5} goes out as
        // {"$dict": {"$date": 5}}; without the wrapper it would come back as a date. Dictionaries
        // with two or more members need none, since decode looks for tags only in one-member
        // objects.
        if (result.size() == 1 && isTag(result.begin().key()))
            return {{dictTag, std::move(result)}};
        return result;
    }
    }
    throw std::logic_error("unknown property-list kind");
}

PropertyListValue decode(const json& value);

Dictionary decodeDictionary(const json& object) {
    Dictionary result;
    for (const auto& [key, item] : object.items())
        result.emplace(key, decode(item));
    return result;
}

PropertyListValue decodeTagged(const std::string& tag, const json& payload) {
    // Calls decodeDictionary and not decode, so the payload's own single key is taken as a plain
    // key. Its members still go through decode and may be tagged values themselves.
    if (tag == dictTag && payload.is_object())
        return decodeDictionary(payload);
    if (tag == dateTag && payload.is_number()) {
        return Date::fromTimeIntervalSinceReferenceDate(payload.get<double>());
    }
    if (tag == dataTag && payload.is_string()) {
        if (auto data = Data::fromBase64(payload.get<std::string>()))
            return *data;
    }
    if (tag == realTag && payload.is_string()) {
        const auto text = payload.get<std::string>();
        if (text == "nan")
            return std::numeric_limits<double>::quiet_NaN();
        if (text == "inf")
            return std::numeric_limits<double>::infinity();
        if (text == "-inf")
            return -std::numeric_limits<double>::infinity();
    }
    // Reached for a payload of the wrong JSON type, for base64 that does not decode and for an
    // unlisted "$real" text. The exception passes up through every decode level, so one bad value
    // makes the whole file count as unreadable.
    throw std::runtime_error("malformed " + tag + " value");
}

PropertyListValue decode(const json& value) {
    switch (value.type()) {
    case json::value_t::string:
        return value.get<std::string>();
    case json::value_t::boolean:
        return value.get<bool>();
    case json::value_t::number_integer:
        return value.get<std::int64_t>();
    // The parser gives every non-negative whole number this type, so an ordinary 5 comes through
    // here. Values above the signed 64-bit maximum are refused rather than wrapped to a negative
    // number.
    case json::value_t::number_unsigned: {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw std::runtime_error("integer out of range");
        }
        return static_cast<std::int64_t>(number);
    }
    case json::value_t::number_float:
        return value.get<double>();
    case json::value_t::array: {
        PropertyListValue::Array result;
        for (const auto& item : value)
            result.push_back(decode(item));
        return result;
    }
    case json::value_t::object:
        if (value.size() == 1 && isTag(value.begin().key()))
            return decodeTagged(value.begin().key(), value.begin().value());
        return decodeDictionary(value);
    // JSON null ends up here, as no property-list kind stands for it.
    default:
        throw std::runtime_error("unexpected JSON value");
    }
}

Dictionary readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot be read");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded())
        throw std::runtime_error("is not valid JSON");
    PropertyListValue values = decode(root);
    // The root goes through the same tag rules as any other value, so a file holding just
    // {"$date": 5} yields a date and is refused here, as an array would be.
    if (!values.dictionary())
        throw std::runtime_error("does not hold a dictionary");
    return *values.dictionary();
}

// Keeps the unreadable file beside the store, never overwriting an earlier copy.
void moveAside(const std::filesystem::path& file) {
    std::error_code ec;
    auto target = std::filesystem::path(file.string() + ".corrupt");
    // With ".corrupt" and ".corrupt.2" already present, the loop settles on ".corrupt.3".
    for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n) {
        target = std::filesystem::path(file.string() + ".corrupt." + std::to_string(n));
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        reportProblem("could not move " + file.string() + " aside: " + ec.message());
    } else {
        reportProblem("kept the unreadable file as " + target.string());
    }
}

// Guards the pointer only; the instance it points to has a mutex of its own.
Mutex standardMutex;
std::shared_ptr<UserDefaults> standardInstance VT_GUARDED_BY(standardMutex);

} // namespace

UserDefaults& UserDefaults::standard() {
    MutexLock lock(standardMutex);
    if (!standardInstance) {
        // The constructor just stores the path, so no defaults are read here; that waits for the
        // first access to a value.
        standardInstance = std::make_shared<UserDefaults>(applicationDataDirectory() / "UserDefaults.json");
    }
    return *standardInstance;
}

void UserDefaults::setStandard(std::shared_ptr<UserDefaults> defaults) {
    MutexLock lock(standardMutex);
    standardInstance = std::move(defaults);
}

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {}

Dictionary& UserDefaults::values() const {
    if (values_)
        return *values_;
    // An empty map is put in place before the file is looked at. A missing file (a first run) or a
    // failed read therefore leaves usable, empty values, and the file is not read a second time.
    values_.emplace();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec))
        return *values_;
    try {
        *values_ = readFile(file_);
    } catch (const std::exception& error) {
        reportProblem(file_.string() + " " + error.what() + "; starting with empty defaults");
        moveAside(file_);
    }
    return *values_;
}

const Notification::Name UserDefaults::didFailToSaveNotification{"UserDefaultsDidFailToSaveNotification"};

UserDefaults::~UserDefaults() {
    // save() dereferences values_, so an object that was never loaded must not reach it. No lock
    // is taken: no other thread may be using the object by now.
    if (!unsaved_ || !values_)
        return;
    try {
        (void)save(); // nobody is left to tell
    } catch (...) {
    }
}

// Needs values_ to be loaded: set() calls values() first, and unsaved_ becomes true only here, so
// synchronize() and the destructor get this far only after a load. Failures are returned rather
// than posted, because the caller still holds mutex_.
std::optional<std::string> UserDefaults::save() {
    std::optional<std::string> failure;
    std::string kind; // one log line per kind: "No space left on device" for every full-disk write
    try {
        // Invalid UTF-8 in a stored text is replaced rather than failing the whole write.
        const std::string text =
            encode(PropertyListValue(*values_)).dump(2, ' ', false, json::error_handler_t::replace);
        writeFileAtomically(Data(text + "\n"), file_, 0600);
    } catch (const std::system_error& error) {
        // This handler must stay ahead of the std::exception one, which would also match. The full
        // text goes to the caller, but only the error code's message becomes the kind, so details
        // that vary in what() do not make a repeated failure look new.
        failure = error.what();
        kind = error.code().message();
    } catch (const std::exception& error) {
        failure = kind = error.what();
    }
    if (failure) {
        unsaved_ = true;
        // Only the latest kind is remembered. Two full-disk failures in a row log one line; a
        // different failure followed by another full disk logs two more.
        if (kind != lastLoggedFailure_) {
            lastLoggedFailure_ = kind;
            reportProblem("could not save: " + *failure +
                          "; the values are kept in memory and written again at the next change");
        }
        return failure;
    }
    if (!lastLoggedFailure_.empty())
        reportProblem("saved " + file_.string() + " again after an earlier failure", LogLevel::default_);
    unsaved_ = false;
    lastLoggedFailure_.clear();
    return std::nullopt;
}

// Posting runs the observers on this thread, so it has to wait until mutex_ is free: an observer
// may well read or change defaults itself.
void UserDefaults::reportFailure(const std::optional<std::string>& failure) {
    if (failure)
        NotificationCenter::defaultCenter().post(didFailToSaveNotification, nullptr, {{"error", *failure}});
}

bool UserDefaults::synchronize() {
    std::optional<std::string> failure;
    {
        MutexLock lock(mutex_);
        // With nothing pending this returns without touching the disk, and without loading the
        // file if no value was used yet.
        if (!unsaved_)
            return true;
        failure = save();
    }
    reportFailure(failure);
    return !failure;
}

std::optional<PropertyListValue> UserDefaults::objectForKey(const std::string& key) const {
    MutexLock lock(mutex_);
    auto& all = values();
    auto it = all.find(key);
    if (it == all.end())
        return std::nullopt;
    // Returns a copy made under the lock, so the caller's value is unaffected by later changes
    // from other threads.
    return it->second;
}

namespace {
// The value under `key` when `access` finds it of the wanted kind.
template <class T>
std::optional<T> valueOfKind(const std::optional<PropertyListValue>& value,
                             const T* (PropertyListValue::*access)() const) {
    if (!value)
        return std::nullopt;
    // The accessor gives null for another kind, so nothing is converted: stringForKey on a stored
    // integer returns nothing, unlike the number getters below.
    const T* found = ((*value).*access)();
    if (!found)
        return std::nullopt;
    // Copies, since the pointer leads into the caller's temporary, which is gone once the getter
    // returns.
    return *found;
}
} // namespace

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    return valueOfKind(objectForKey(key), &PropertyListValue::string);
}

std::optional<Data> UserDefaults::dataForKey(const std::string& key) const {
    return valueOfKind(objectForKey(key), &PropertyListValue::data);
}

std::optional<PropertyListValue::Array> UserDefaults::arrayForKey(const std::string& key) const {
    return valueOfKind(objectForKey(key), &PropertyListValue::array);
}

std::optional<Dictionary> UserDefaults::dictionaryForKey(const std::string& key) const {
    return valueOfKind(objectForKey(key), &PropertyListValue::dictionary);
}

double UserDefaults::doubleForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (!value)
        return 0;
    if (auto real = value->real())
        return *real;
    // Integers beyond 2^53 may be rounded: 9007199254740993 comes back as 9007199254740992.
    // integerForKey reads them exactly.
    if (auto integer = value->integer())
        return static_cast<double>(*integer);
    if (auto boolean = value->boolean())
        return *boolean ? 1 : 0;
    return 0;
}

bool UserDefaults::boolForKey(const std::string& key) const {
    // Going through the real value makes 0.5 true, although integerForKey truncates it to 0. A
    // stored text is false whatever it says.
    return doubleForKey(key) != 0;
}

std::int64_t UserDefaults::integerForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (!value)
        return 0;
    // Integers are tested first and returned untouched, so large ones never pass through a double.
    // Reals lose their fraction towards zero: -2.7 gives -2, while 1e19 gives 0.
    if (auto integer = value->integer())
        return *integer;
    if (auto boolean = value->boolean())
        return *boolean ? 1 : 0;
    // Out-of-range and NaN reals give 0 rather than undefined behaviour.
    if (auto real = value->real(); real && *real > -9.2e18 && *real < 9.2e18)
        return static_cast<std::int64_t>(*real);
    return 0;
}

void UserDefaults::set(std::optional<PropertyListValue> value, const std::string& key) {
    std::optional<std::string> failure;
    {
        MutexLock lock(mutex_);
        auto& all = values();
        if (value) {
            all.insert_or_assign(key, std::move(*value));
        } else if (all.erase(key) == 0 && !unsaved_) {
            // Removing an absent key changes nothing, so there is no write and no notification. If
            // an earlier write is still pending, the same call goes on and retries it.
            return;
        }
        // Saving under the same lock as the change keeps the writes in the order of the changes,
        // so an older state cannot replace a newer one.
        failure = save();
    }
    reportFailure(failure);
}

void UserDefaults::removeObject(const std::string& key) {
    set(std::nullopt, key);
}

// Storing compact JSON text as data keeps the value clear of the tag rules and lets it hold null,
// which decode refuses. {"a":1} becomes seven bytes, written to the file as base64 under "$data".
void UserDefaults::setCodable(const nlohmann::json& value, const std::string& key) {
    set(Data(value.dump(-1, ' ', false, json::error_handler_t::replace)), key);
}

std::optional<nlohmann::json> UserDefaults::codableForKey(const std::string& key) const {
    auto data = dataForKey(key);
    if (!data)
        return std::nullopt;
    json value = json::parse(data->toString(), nullptr, /*allow_exceptions=*/false);
    // A stored JSON null parses successfully and is returned as a null value, distinct from the
    // empty result for text that does not parse.
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

} // namespace Foundation

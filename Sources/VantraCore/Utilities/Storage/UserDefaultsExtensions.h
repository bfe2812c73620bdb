#pragma once
// The app's typed settings in the user defaults ("environment", "appFeatureEntity",
// "hasRunBefore") and the generic storage of codable values as JSON data. Nothing here is
// secret: tokens and keys live in the keychain. Nothing is reported: unreadable entries read as
// absent, false or empty.

#include "Foundation/JSONDecoder.h"
#include "Foundation/JSONEncoder.h"
#include "Foundation/UserDefaults.h"
#include "VantraCore/Main/FeatureFlags/AppFeatureEntity.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

// `saveCodable(_:for:)`: the JSON data of the value (none: the literal null); a value that does
// not encode removes the key.
template <class T>
void saveCodable(Foundation::UserDefaults& defaults, const std::optional<T>& value, const std::string& key) {
    try {
        defaults.set(Foundation::PropertyListValue(Foundation::JSONEncoder().encode(value)), key);
    } catch (const std::exception&) {
        defaults.removeObject(key);
    }
}

// `getCodable(_:for:)`: nothing when the key holds no data or the data does not decode (null too).
template <class T>
std::optional<T> getCodable(const Foundation::UserDefaults& defaults, const std::string& key) {
    auto data = defaults.dataForKey(key);
    if (!data)
        return std::nullopt;
    try {
        return Foundation::JSONDecoder().decode<std::optional<T>>(*data);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// `saveCodableArray(_:for:)`: one data item per element, in order. An element that does not
// encode is left out, so the array never holds a placeholder.
template <class T>
void saveCodableArray(Foundation::UserDefaults& defaults, const std::vector<T>& values,
                      const std::string& key) {
    Foundation::PropertyListValue::Array items;
    for (const auto& value : values) {
        try {
            items.emplace_back(Foundation::JSONEncoder().encode(value));
        } catch (const std::exception&) {
        }
    }
    defaults.set(Foundation::PropertyListValue(std::move(items)), key);
}

// `getCodableArray(_:for:)`: the items that decode, in stored order; empty when the key holds no
// array or any item is not data.
template <class T>
std::vector<T> getCodableArray(const Foundation::UserDefaults& defaults, const std::string& key) {
    auto items = defaults.arrayForKey(key);
    std::vector<T> result;
    if (!items)
        return result;
    for (const auto& item : *items)
        if (!item.data())
            return {};
    for (const auto& item : *items) {
        try {
            result.push_back(Foundation::JSONDecoder().decode<T>(*item.data()));
        } catch (const std::exception&) {
        }
    }
    return result;
}

std::optional<AppFeatureEntity> appFeatureEntity(const Foundation::UserDefaults& defaults);
void setAppFeatureEntity(Foundation::UserDefaults& defaults, const std::optional<AppFeatureEntity>& value);

// False when absent.
bool hasRunBefore(const Foundation::UserDefaults& defaults);
void setHasRunBefore(Foundation::UserDefaults& defaults, bool value);

// The raw value of the chosen environment; setting none removes the key.
std::optional<std::string> environment(const Foundation::UserDefaults& defaults);
void setEnvironment(Foundation::UserDefaults& defaults, const std::optional<std::string>& value);

} // namespace VantraCore

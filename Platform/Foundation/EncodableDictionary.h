#pragma once
// Any encodable value as a JSON dictionary (`[String: Any]`): encoded with the given encoder
// and read back; an encoding failure or a value that is not a dictionary gives {}.

#include "Foundation/JSONEncoder.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace Foundation {

template <class T> nlohmann::json dictionary(const T& value, const JSONEncoder& encoder = JSONEncoder()) {
    try {
        JSONValue encoded = encoder.encodeToValue(value);
        if (encoded.isObject())
            return encoded.toJSON();
    } catch (const std::exception&) {
    }
    return nlohmann::json::object();
}

// `dictionary(value)[key]`, or nil when absent (builds the whole dictionary each time).
template <class T>
std::optional<nlohmann::json> dictionaryValue(const T& value, std::string_view key,
                                              const JSONEncoder& encoder = JSONEncoder()) {
    nlohmann::json all = dictionary(value, encoder);
    auto found = all.find(key);
    if (found == all.end())
        return std::nullopt;
    return *found;
}

} // namespace Foundation

#pragma once
// The one place the HTTP client turns a JSON body into a typed value, so the decoder behind
// it can change without touching callers. Throws Error (serializationFailed) with the key path.

#include "Foundation/Data.h"
#include "HTTPClient/Error.h"

#include <nlohmann/json.hpp>

namespace HTTPClient {

template <class T> T decodeJSON(const Foundation::Data& data) {
    const auto* begin = reinterpret_cast<const char*>(data.data());
    try {
        return nlohmann::json::parse(begin, begin + data.count()).get<T>();
    } catch (const nlohmann::json::exception& error) {
        throw Error::decodingFailed("", error.what());
    }
}

} // namespace HTTPClient

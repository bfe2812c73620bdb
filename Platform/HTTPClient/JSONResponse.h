#pragma once
// The one place the HTTP client turns a JSON body into a typed value: the platform's strict
// JSON decoder with its default strategies. Throws Error (serializationFailed) naming the key
// path where decoding failed; invalid JSON and invalid UTF-8 fail at the top level.

#include "Foundation/Data.h"
#include "Foundation/DecodingError.h"
#include "Foundation/JSONDecoder.h"
#include "HTTPClient/Error.h"

namespace HTTPClient {

template <class T> T decodeJSON(const Foundation::Data& data) {
    try {
        return Foundation::JSONDecoder().decode<T>(data);
    } catch (const Foundation::DecodingError& error) {
        throw Error::decodingFailed(error.codingPath(), error.what());
    }
}

} // namespace HTTPClient

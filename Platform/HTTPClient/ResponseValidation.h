#pragma once
// The client's default validation of an answer: status 200...299, and a non-empty body whose
// MIME type matches one of the request's Accept types ("*" matches any type or subtype). A
// request without Accept takes any type, even none.

#include "Foundation/Data.h"
#include "Foundation/HTTPURLResponse.h"
#include "Foundation/URLRequest.h"
#include "HTTPClient/Error.h"

#include <optional>
#include <string_view>

namespace HTTPClient {

struct ResponseValidation {
    static std::optional<Error> validate(const Foundation::URLRequest& request,
                                         const Foundation::HTTPURLResponse& response,
                                         const Foundation::Data& data);
    // `mimeType` is "type/subtype"; `acceptable` one Accept entry (parameters are ignored).
    static bool matches(std::string_view mimeType, std::string_view acceptable);
};

} // namespace HTTPClient

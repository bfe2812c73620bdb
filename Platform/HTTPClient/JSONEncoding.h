#pragma once
// Puts parameters into a request body as JSON, and sets "Content-Type: application/json"
// unless the request has a Content-Type already.

#include "Foundation/URLRequest.h"

#include <nlohmann/json_fwd.hpp>

namespace HTTPClient {

class JSONEncoding {
public:
    JSONEncoding() = default;
    static JSONEncoding prettyPrinted() { return JSONEncoding(true); }

    // Throws Error (encodingFailed) for values JSON cannot carry (text that is not UTF-8).
    Foundation::URLRequest encode(Foundation::URLRequest request, const nlohmann::json& parameters) const;
    Foundation::URLRequest encode(Foundation::URLRequest request,
                                  const nlohmann::ordered_json& parameters) const;

private:
    explicit JSONEncoding(bool pretty) : pretty_(pretty) {}
    bool pretty_ = false;
};

} // namespace HTTPClient

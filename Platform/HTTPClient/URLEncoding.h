#pragma once
// Puts parameters into a request body as a form: "key=value" pairs in ascending key order
// joined by "&", every character but letters, digits and -._~/? percent-encoded (a space is
// "%20"). Arrays become "key[]=v" pairs, nested objects "key[sub]=v", booleans 1 and 0.
// Sets "Content-Type: application/x-www-form-urlencoded; charset=utf-8" unless one is present.

#include "Foundation/URLRequest.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace HTTPClient {

class URLEncoding {
public:
    static URLEncoding httpBody() { return URLEncoding(); }

    // `parameters` must be a JSON object; throws Error (encodingFailed) otherwise.
    Foundation::URLRequest encode(Foundation::URLRequest request, const nlohmann::json& parameters) const;
    // The form text alone.
    static std::string query(const nlohmann::json& parameters);
    static std::string escape(std::string_view text);

private:
    URLEncoding() = default;
};

} // namespace HTTPClient

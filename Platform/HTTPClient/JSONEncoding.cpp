/*
 * Serializes parameters into a request's body; both public overloads forward to one template,
 * which works on its own copy of the request and returns it.
 */
#include "HTTPClient/JSONEncoding.h"

#include "HTTPClient/Error.h"

#include <nlohmann/json.hpp>

namespace HTTPClient {
namespace {
template <class JSON>
Foundation::URLRequest encodeBody(Foundation::URLRequest request, const JSON& parameters, bool pretty) {
    std::string body;
    try {
        // An indent of -1 gives compact output on one line, 2 gives line breaks with two spaces
        // per level.
        body = parameters.dump(pretty ? 2 : -1);
    } catch (const nlohmann::json::exception& error) {
        throw Error::encodingFailed(error.what());
    }
    if (!request.value("Content-Type"))
        request.setValue("application/json", "Content-Type");
    request.setHTTPBody(Foundation::Data(body));
    return request;
}
} // namespace

Foundation::URLRequest JSONEncoding::encode(Foundation::URLRequest request,
                                            const nlohmann::json& parameters) const {
    return encodeBody(std::move(request), parameters, pretty_);
}

Foundation::URLRequest JSONEncoding::encode(Foundation::URLRequest request,
                                            const nlohmann::ordered_json& parameters) const {
    // Keys keep their insertion order here, whereas the other overload writes them sorted: b, a
    // becomes a, b.
    return encodeBody(std::move(request), parameters, pretty_);
}

} // namespace HTTPClient

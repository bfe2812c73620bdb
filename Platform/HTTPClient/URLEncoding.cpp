/*
 * Flattens a JSON object into key and value pairs, escapes both sides and joins them into a form
 * body. encode() calls query(), which lets components() walk the nested values first. Escaping
 * follows the flattening, so the brackets of nested keys are encoded as well.
 */
#include "HTTPClient/URLEncoding.h"

#include "Foundation/PercentEncoding.h"
#include "HTTPClient/Error.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace HTTPClient {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Recurses with the key built so far: {"a":{"b":[1,true]}} gives the pair "a[b][]", "1" twice. An
// empty object or array adds no pair, so its key is missing from the form.
void components(const std::string& key, const nlohmann::json& value, Pairs& out) {
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        for (const auto& [name, member] : value.items())
            components(key + "[" + name + "]", member, out);
        break;
    case nlohmann::json::value_t::array:
        for (const auto& element : value)
            components(key + "[]", element, out);
        break;
    case nlohmann::json::value_t::boolean:
        out.emplace_back(key, value.get<bool>() ? "1" : "0");
        break;
    case nlohmann::json::value_t::string:
        out.emplace_back(key, value.get<std::string>());
        break;
    case nlohmann::json::value_t::null:
        out.emplace_back(key, std::string());
        break;
    // Numbers land here and are written as their JSON text.
    default:
        out.emplace_back(key, value.dump());
        break;
    }
}

} // namespace

// "&", "=" and "+" inside a key or value are encoded, so they cannot be taken for separators.
std::string URLEncoding::escape(std::string_view text) {
    static const Foundation::CharacterSet allowed =
        Foundation::CharacterSet::urlUnreservedAllowed().inserting("/?");
    return Foundation::percentEncoded(text, allowed);
}

// A JSON null is refused too, while an empty object gives an empty text.
std::string URLEncoding::query(const nlohmann::json& parameters) {
    if (!parameters.is_object())
        throw Error::encodingFailed("form parameters must be an object");
    Pairs pairs;
    for (const auto& [key, value] : parameters.items())
        components(key, value, pairs); // keys come sorted
    std::string text;
    for (const auto& [key, value] : pairs) {
        if (!text.empty())
            text += '&';
        text += escape(key) + "=" + escape(value);
    }
    return text;
}

Foundation::URLRequest URLEncoding::encode(Foundation::URLRequest request,
                                           const nlohmann::json& parameters) const {
    std::string body = query(parameters);
    if (!request.value("Content-Type"))
        request.setValue("application/x-www-form-urlencoded; charset=utf-8", "Content-Type");
    request.setHTTPBody(Foundation::Data(body));
    return request;
}

} // namespace HTTPClient

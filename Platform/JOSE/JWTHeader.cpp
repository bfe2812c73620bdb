/*
 * Converts a token header to and from JSON, checking member types but not whether alg is present
 * or supported.
 */
#include "JOSE/JWTHeader.h"

#include "JOSE/Error.h"

namespace JOSE {
namespace {

// Absent gives nullopt; any other type than a string, null included, throws.
std::optional<std::string> optionalText(const nlohmann::ordered_json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end())
        return std::nullopt;
    if (!it->is_string())
        throw Error(Error::Kind::invalidToken, std::string("header member \"") + name + "\" is not a text");
    return it->get<std::string>();
}

} // namespace

nlohmann::ordered_json JWTHeader::toJSON() const {
    auto json = nlohmann::ordered_json::object();
    if (typ)
        json["typ"] = *typ;
    if (alg)
        json["alg"] = *alg;
    if (kid)
        json["kid"] = *kid;
    return json;
}

JWTHeader JWTHeader::fromJSON(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        throw Error(Error::Kind::invalidToken, "the token header is not a JSON object");
    JWTHeader header;
    // Replaces the default "JWT" even with nullopt, so a parsed header shows only what the token
    // contained.
    header.typ = optionalText(json, "typ");
    header.alg = optionalText(json, "alg");
    header.kid = optionalText(json, "kid");
    return header;
}

} // namespace JOSE

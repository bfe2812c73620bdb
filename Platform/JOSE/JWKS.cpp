/*
 * Reads and writes a key set by passing each entry through JWK's own conversion, so a single
 * malformed entry makes the whole set fail.
 */
#include "JOSE/JWKS.h"

#include "JOSE/Error.h"

namespace JOSE {

nlohmann::ordered_json JWKS::toJSON() const {
    auto array = nlohmann::ordered_json::array();
    for (const auto& key : keys)
        array.push_back(key.toJSON());
    return nlohmann::ordered_json{{"keys", std::move(array)}};
}

JWKS JWKS::fromJSON(const nlohmann::ordered_json& json) {
    if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array())
        throw Error(Error::Kind::invalidKey, "a JWK set must be an object with a \"keys\" array");
    JWKS set;
    for (const auto& key : json["keys"])
        set.keys.push_back(JWK::fromJSON(key));
    return set;
}

JWKS JWKS::fromJSONString(std::string_view text) {
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded())
        throw Error(Error::Kind::invalidKey, "the JWK set is not JSON");
    return fromJSON(json);
}

// A key without a kid never matches, and the first of several duplicates wins. The pointer refers
// into keys and holds only until that vector changes.
const JWK* JWKS::key(const std::string& kid) const {
    for (const auto& key : keys)
        if (key.kid == kid)
            return &key;
    return nullptr;
}

} // namespace JOSE

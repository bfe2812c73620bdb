#pragma once
// A JSON Web Key Set, {"keys":[...]}: the public keys a server publishes or registers.

#include "JOSE/JWK.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace JOSE {

struct JWKS {
    std::vector<JWK> keys;

    nlohmann::ordered_json toJSON() const;
    std::string jsonString() const { return toJSON().dump(); }
    // Throws Error(invalidKey) when "keys" is missing or is not an array of JWK objects.
    static JWKS fromJSON(const nlohmann::ordered_json& json);
    static JWKS fromJSONString(std::string_view text);

    // The key with this "kid", or null.
    const JWK* key(const std::string& kid) const;

    bool operator==(const JWKS&) const = default;
};

} // namespace JOSE

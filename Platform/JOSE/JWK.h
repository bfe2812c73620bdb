#pragma once
// An RSA public key as a JSON Web Key: the modulus "n" and exponent "e" as big-endian bytes
// without leading zeros, base64url without padding, with the optional "kid", "alg" and "use".

#include "Security/SecKey.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace JOSE {

struct JWK {
    std::string kty = "RSA";
    std::string n;
    std::string e;
    std::optional<std::string> kid;
    std::optional<std::string> alg;
    std::optional<std::string> use;

    // The public half of `key` (a private key gives its public half). Throws Error(invalidKey).
    static JWK rsaPublicKey(const Security::SecKeyRef& key);
    // The key "n" and "e" describe. Throws Error(invalidKey) for another kty, members that are not
    // base64url, or numbers that are no RSA public key.
    Security::SecKeyRef publicKey() const;

    // Members in this order: kty, n, e, kid, alg, use (absent ones left out).
    nlohmann::ordered_json toJSON() const;
    std::string jsonString() const { return toJSON().dump(); }
    // Throws Error(invalidKey) when a member is missing or has the wrong type; others are ignored.
    static JWK fromJSON(const nlohmann::ordered_json& json);
    static JWK fromJSONString(std::string_view text);

    bool operator==(const JWK&) const = default;
};

} // namespace JOSE

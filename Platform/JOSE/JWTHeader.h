#pragma once
// The JOSE header of a token. Members without a value are left out when it is written, so a
// header made for signing reads exactly {"typ":"JWT","alg":"RS384"}.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace JOSE {

struct JWTHeader {
    std::optional<std::string> typ = "JWT";
    std::optional<std::string> alg; // set by the signer
    std::optional<std::string> kid;

    // Members in this order: typ, alg, kid.
    nlohmann::ordered_json toJSON() const;
    // Throws Error(invalidToken) when a member has the wrong type or the header is not an object.
    static JWTHeader fromJSON(const nlohmann::ordered_json& json);

    bool operator==(const JWTHeader&) const = default;
};

} // namespace JOSE

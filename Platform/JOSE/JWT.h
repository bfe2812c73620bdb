#pragma once
// A JSON Web Token: a header and a claim set. Signing gives the compact serialisation
// base64url(header) "." base64url(claims) "." base64url(signature), without padding; the claims
// keep the order they were written in (an exp with a fraction keeps its fraction).

#include "JOSE/JWTHeader.h"
#include "JOSE/JWTSigner.h"

#include <nlohmann/json.hpp>
#include <string>

namespace JOSE {

struct JWT {
    JWTHeader header;
    nlohmann::ordered_json claims = nlohmann::ordered_json::object();

    // Sets the header's "alg" to the signer's. Throws Error(invalidToken) when the claims are not
    // a JSON object, Error(signingFailed) when the key cannot sign.
    std::string sign(const JWTSigner& signer);
};

} // namespace JOSE

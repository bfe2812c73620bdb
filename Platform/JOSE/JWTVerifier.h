#pragma once
// Checks RS384 tokens: the compact form, the header (alg must be RS384; "none" and every other
// algorithm are refused), the signature against a JWK, a JWK set (chosen by kid) or a public
// key, and, unless told otherwise, exp and nbf against the current clock.

#include "Foundation/Clock.h"
#include "JOSE/JWKS.h"
#include "JOSE/JWT.h"
#include "Security/SecKey.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace JOSE {

class JWTVerifier {
public:
    struct Options {
        bool checkTimes = true;         // exp and nbf, when present, against Clock::current()
        bool requireExpiration = false; // a token without exp is then invalid
        Foundation::TimeInterval leeway = 0;
    };

    // Throw Error(invalidKey) for an unusable key or one smaller than 2048 bits, and
    // Error(unsupportedAlgorithm) for a JWK whose alg is not RS384 or whose use is not "sig".
    static JWTVerifier rs384(const JWK& key);
    static JWTVerifier rs384(const JWKS& keys);
    static JWTVerifier rs384(const Security::SecKeyRef& publicKey);

    // The token's header and claims. Throws Error: invalidToken, unsupportedAlgorithm,
    // keyNotFound, invalidSignature, expired or notYetValid.
    JWT verify(std::string_view token, const Options& options) const;
    JWT verify(std::string_view token) const { return verify(token, Options()); }

private:
    struct Key {
        std::optional<std::string> kid;
        Security::SecKeyRef key;
    };
    explicit JWTVerifier(std::vector<Key> keys) : keys_(std::move(keys)) {}
    static Key makeKey(const JWK& jwk);
    const Security::SecKeyRef& keyFor(const JWTHeader& header) const;

    std::vector<Key> keys_;
};

} // namespace JOSE

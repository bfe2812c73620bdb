#pragma once
// Signs a token's "header.claims" text with a private RSA key (RS384: RSASSA-PKCS1-v1_5 with
// SHA-384). Made from a key of the Security layer or from PKCS#1 RSAPrivateKey DER bytes.

#include "Foundation/Data.h"
#include "Security/SecKey.h"

#include <optional>
#include <string>

namespace JOSE {

class JWTSigner {
public:
    // Nothing for a missing or public key, or for bytes that are not an RSA private key.
    static std::optional<JWTSigner> rs384(const Security::SecKeyRef& privateKey);
    static std::optional<JWTSigner> rs384(const Foundation::Data& privateKeyDER);

    // The header's "alg".
    const std::string& algorithm() const { return algorithm_; }
    // Throws Error(signingFailed).
    Foundation::Data sign(const std::string& signingInput) const;

private:
    JWTSigner(Security::SecKeyRef key, std::string algorithm)
        : key_(std::move(key)), algorithm_(std::move(algorithm)) {}
    Security::SecKeyRef key_;
    std::string algorithm_;
};

} // namespace JOSE

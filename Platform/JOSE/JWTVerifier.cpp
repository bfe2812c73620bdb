/*
 * Verifies compact RS384 tokens against one or more RSA public keys. The factories turn each key
 * into a checked entry through makeKey(), and verify() then splits the token, checks its header,
 * picks a key, checks the signature and only afterwards reads the claims and their times. Each
 * refusal raised here is an Error whose kind names the step that failed.
 */
#include "JOSE/JWTVerifier.h"

#include "JOSE/Error.h"

namespace JOSE {
namespace {

constexpr const char* algorithm = "RS384";

[[noreturn]] void fail(Error::Kind kind, const std::string& message) {
    throw Error(kind, message);
}

// An empty part is refused as well, so "a.b." fails for lack of a signature.
Foundation::Data decodePart(std::string_view part, const char* name) {
    // Base64url without padding, as the compact form requires.
    auto bytes =
        part.find('=') == std::string_view::npos ? Foundation::Data::fromBase64URL(part) : std::nullopt;
    if (!bytes || bytes->isEmpty())
        fail(Error::Kind::invalidToken, std::string("the token's ") + name + " is not base64url");
    return *bytes;
}

nlohmann::ordered_json decodeObject(std::string_view part, const char* name) {
    auto json = nlohmann::ordered_json::parse(decodePart(part, name).toString(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        fail(Error::Kind::invalidToken, std::string("the token's ") + name + " is not a JSON object");
    return json;
}

// Whole numbers and fractions both count; a number written as a string throws.
std::optional<double> numericDate(const nlohmann::ordered_json& claims, const char* name) {
    auto it = claims.find(name);
    if (it == claims.end())
        return std::nullopt;
    if (!it->is_number())
        fail(Error::Kind::invalidToken, std::string("the claim \"") + name + "\" is not a number");
    return it->get<double>();
}

// Both claims are read before the options are looked at, so an exp or nbf of the wrong type, or a
// required exp that is missing, fails even with checkTimes off.
void checkTimes(const nlohmann::ordered_json& claims, const JWTVerifier::Options& options) {
    auto exp = numericDate(claims, "exp"), nbf = numericDate(claims, "nbf");
    if (!exp && options.requireExpiration)
        fail(Error::Kind::invalidToken, "the token has no \"exp\" claim");
    if (!options.checkTimes)
        return;
    double now = Foundation::Clock::current()->now();
    // Leeway widens the window at both ends: with 60, an exp of 1000 expires at 1060 and an nbf of
    // 1000 is accepted from 940.
    if (exp && now >= *exp + options.leeway)
        fail(Error::Kind::expired, "the token has expired");
    if (nbf && now + options.leeway < *nbf)
        fail(Error::Kind::notYetValid, "the token is not valid yet");
}

} // namespace

// A JWK that leaves out alg or use is accepted; they are compared only when present.
JWTVerifier::Key JWTVerifier::makeKey(const JWK& jwk) {
    if (jwk.alg && *jwk.alg != algorithm)
        fail(Error::Kind::unsupportedAlgorithm, "the JWK is for " + *jwk.alg);
    if (jwk.use && *jwk.use != "sig")
        fail(Error::Kind::unsupportedAlgorithm, "the JWK is not for signatures");
    auto key = jwk.publicKey();
    if (key->keySizeInBits() < 2048)
        fail(Error::Kind::invalidKey, "RS384 needs a key of at least 2048 bits");
    return Key{jwk.kid, std::move(key)};
}

JWTVerifier JWTVerifier::rs384(const JWK& key) {
    return JWTVerifier({makeKey(key)});
}

// One unusable key makes the whole set throw. An empty set is accepted, but keyFor() then finds no
// key for any token.
JWTVerifier JWTVerifier::rs384(const JWKS& keys) {
    std::vector<Key> made;
    for (const auto& key : keys.keys)
        made.push_back(makeKey(key));
    return JWTVerifier(std::move(made));
}

JWTVerifier JWTVerifier::rs384(const Security::SecKeyRef& publicKey) {
    if (!publicKey)
        fail(Error::Kind::invalidKey, "no key was given");
    // Going through a JWK applies the same checks as for the other factories. It carries no kid,
    // so tokens with any kid can use this key.
    JWK jwk = JWK::rsaPublicKey(publicKey);
    return rs384(jwk);
}

// Returns a reference into keys_. A token without a kid is accepted only when there is exactly one
// key, whatever that key's kid.
const Security::SecKeyRef& JWTVerifier::keyFor(const JWTHeader& header) const {
    if (header.kid) {
        for (const auto& key : keys_)
            if (key.kid == header.kid)
                return key.key;
        // A lone key without a kid of its own verifies any token.
        if (keys_.size() == 1 && !keys_.front().kid)
            return keys_.front().key;
        fail(Error::Kind::keyNotFound, "no key has the kid \"" + *header.kid + "\"");
    }
    if (keys_.size() != 1)
        fail(Error::Kind::keyNotFound, "the token has no kid to choose one of the keys");
    return keys_.front().key;
}

JWT JWTVerifier::verify(std::string_view token, const Options& options) const {
    auto first = token.find('.');
    // Without a first dot the search stops here, since npos + 1 would wrap to 0.
    auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        fail(Error::Kind::invalidToken, "a token has three parts separated by dots");
    auto headerJSON = decodeObject(token.substr(0, first), "header");
    JWT jwt;
    jwt.header = JWTHeader::fromJSON(headerJSON);
    // A missing alg differs from RS384 too and is refused. This runs before any key is chosen.
    if (jwt.header.alg != algorithm)
        fail(Error::Kind::unsupportedAlgorithm,
             "the token's alg is \"" + jwt.header.alg.value_or("") + "\", not RS384");
    // "crit" lists extensions a verifier must understand, and none are handled here, so its mere
    // presence refuses the token.
    if (headerJSON.contains("crit"))
        fail(Error::Kind::invalidToken, "the token names critical header extensions");

    const auto& key = keyFor(jwt.header);
    Foundation::Data signature = decodePart(token.substr(second + 1), "signature");
    // The signature covers the first two parts exactly as received, not JSON written anew. For
    // "aa.bb.cc" the dots are at 2 and 5, so this takes "aa.bb".
    Foundation::Data signingInput(token.substr(0, second));
    if (!Security::SecKeyVerifySignature(key, Security::kSecKeyAlgorithmRSASignatureMessagePKCS1v15SHA384,
                                         signingInput, signature, nullptr))
        fail(Error::Kind::invalidSignature, "the token's signature does not verify");

    jwt.claims = decodeObject(token.substr(first + 1, second - first - 1), "claims");
    checkTimes(jwt.claims, options);
    return jwt;
}

} // namespace JOSE

/*
 * Converts RSA public keys between the Security layer's key objects, the JWK members and JSON.
 * Exporting takes the key's DER, lets OpenSSL decode it and writes the two numbers as base64url.
 * Importing builds an OpenSSL key from the numbers, checks it and hands its DER back to the
 * Security layer. Reading JSON checks only that members are present and are texts; "n" and "e" are
 * first decoded in publicKey(), so a parsed JWK can still fail there.
 */
#include "JOSE/JWK.h"

#include "JOSE/Error.h"
#include "Security/SecItem.h"

#include <memory>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/x509.h>
#include <vector>

namespace JOSE {
namespace {

// One deleter for the OpenSSL types used here; the pointer type picks the matching free function.
struct Free {
    void operator()(BIGNUM* number) const { BN_free(number); }
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
    void operator()(OSSL_PARAM_BLD* builder) const { OSSL_PARAM_BLD_free(builder); }
    void operator()(OSSL_PARAM* params) const { OSSL_PARAM_free(params); }
};
template <class T> using Owned = std::unique_ptr<T, Free>;

// Empties OpenSSL's per-thread error queue before throwing, so that entries left by a failed call
// are not taken for the error of a later, unrelated one.
[[noreturn]] void invalid(const std::string& message) {
    ERR_clear_error();
    throw Error(Error::Kind::invalidKey, message);
}

// The buffer is sized to the number's significant bytes: 65537 takes three, 01 00 01, and becomes
// "AQAB".
std::string base64URL(const BIGNUM* number) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(BN_num_bytes(number)));
    BN_bn2bin(number, bytes.data()); // big-endian, no leading zeros
    return Foundation::Data(std::move(bytes)).base64URLEncodedString();
}

// Empty input is refused here because BN_bin2bn would turn it into zero. Leading zero bytes do not
// change the value.
Owned<BIGNUM> number(const std::string& text, const char* name) {
    auto bytes = Foundation::Data::fromBase64URL(text);
    if (!bytes || bytes->isEmpty())
        invalid(std::string("JWK member \"") + name + "\" is not base64url");
    Owned<BIGNUM> value(BN_bin2bn(bytes->data(), static_cast<int>(bytes->count()), nullptr));
    if (!value)
        invalid("out of memory");
    return value;
}

// An absent member gives nullopt, but one that is present with another type, JSON null included,
// throws.
std::optional<std::string> optionalText(const nlohmann::ordered_json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end())
        return std::nullopt;
    if (!it->is_string())
        invalid(std::string("JWK member \"") + name + "\" is not a text");
    return it->get<std::string>();
}

} // namespace

JWK JWK::rsaPublicKey(const Security::SecKeyRef& key) {
    auto der = Security::SecKeyCopyExternalRepresentation(Security::SecKeyCopyPublicKey(key), nullptr);
    if (!der)
        invalid("no RSA key to export");
    // d2i_PublicKey advances the pointer it is given, so it gets a separate cursor.
    const unsigned char* cursor = der->data();
    Owned<EVP_PKEY> publicKey(d2i_PublicKey(EVP_PKEY_RSA, nullptr, &cursor, static_cast<long>(der->count())));
    // Starting from null makes each successful EVP_PKEY_get_bn_param call allocate a number that
    // the caller must free.
    BIGNUM *modulus = nullptr, *exponent = nullptr;
    if (!publicKey || EVP_PKEY_get_bn_param(publicKey.get(), OSSL_PKEY_PARAM_RSA_N, &modulus) != 1 ||
        EVP_PKEY_get_bn_param(publicKey.get(), OSSL_PKEY_PARAM_RSA_E, &exponent) != 1) {
        // The modulus may already be allocated when reading the exponent fails, and nothing owns
        // it yet. BN_free accepts null, which covers the earlier failures.
        BN_free(modulus);
        invalid("the key is not an RSA public key");
    }
    Owned<BIGNUM> n(modulus), e(exponent);
    JWK jwk;
    jwk.n = base64URL(n.get());
    jwk.e = base64URL(e.get());
    return jwk;
}

Security::SecKeyRef JWK::publicKey() const {
    if (kty != "RSA")
        invalid("JWK kty \"" + kty + "\" is not RSA");
    auto modulus = number(n, "n"), exponent = number(e, "e");
    Owned<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new());
    if (!builder || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()) != 1)
        invalid("out of memory");
    // The builder only refers to the pushed numbers until this call, so modulus and exponent must
    // live at least this long.
    Owned<OSSL_PARAM> params(OSSL_PARAM_BLD_to_param(builder.get()));
    Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* made = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &made, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
        invalid("JWK n and e are not an RSA public key");
    Owned<EVP_PKEY> key(made);
    // EVP_PKEY_fromdata assembles a key without proving that its numbers make sense; the public
    // check refuses, for instance, an even modulus.
    Owned<EVP_PKEY_CTX> check(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!check || EVP_PKEY_public_check(check.get()) != 1)
        invalid("JWK n and e are not a valid RSA public key");

    // Given a null pointer, i2d_PublicKey allocates the buffer itself, which must then be released
    // with OPENSSL_free.
    unsigned char* der = nullptr;
    int length = i2d_PublicKey(key.get(), &der);
    if (length <= 0)
        invalid("the JWK could not be encoded");
    Foundation::Data bytes(der, static_cast<std::size_t>(length));
    OPENSSL_free(der);
    using namespace Security;
    CFErrorRef error;
    auto ref = SecKeyCreateWithData(
        bytes, {{kSecAttrKeyType, kSecAttrKeyTypeRSA}, {kSecAttrKeyClass, kSecAttrKeyClassPublic}}, &error);
    if (!ref)
        invalid(error ? error->localizedDescription() : "the JWK is not a usable key");
    return ref;
}

nlohmann::ordered_json JWK::toJSON() const {
    nlohmann::ordered_json json{{"kty", kty}, {"n", n}, {"e", e}};
    if (kid)
        json["kid"] = *kid;
    if (alg)
        json["alg"] = *alg;
    if (use)
        json["use"] = *use;
    return json;
}

// Only an RSA key must have "n" and "e". Another kty is read without them, so a set that mixes key
// types still parses, and publicKey() refuses such a key later.
JWK JWK::fromJSON(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        invalid("a JWK must be a JSON object");
    JWK jwk;
    auto kty = optionalText(json, "kty");
    if (!kty)
        invalid("JWK member \"kty\" is missing");
    jwk.kty = *kty;
    if (jwk.kty == "RSA") {
        auto n = optionalText(json, "n"), e = optionalText(json, "e");
        if (!n || !e)
            invalid("an RSA JWK needs \"n\" and \"e\"");
        jwk.n = *n;
        jwk.e = *e;
    }
    jwk.kid = optionalText(json, "kid");
    jwk.alg = optionalText(json, "alg");
    jwk.use = optionalText(json, "use");
    return jwk;
}

JWK JWK::fromJSONString(std::string_view text) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which is then
    // reported as Error like the other failures.
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded())
        invalid("the JWK is not JSON");
    return fromJSON(json);
}

} // namespace JOSE

/*
 * Checks that an RSA public key survives the trip into a JWK and back, and that bad input throws.
 * The first test rebuilds the key from the JWK's fields and compares exported bytes, then sends
 * the JWK through JSON, alone and inside a set. The second spoils one field at a time and parses
 * malformed JSON.
 */
#include "JOSE/Error.h"
#include "JOSE/JWKS.h"
#include "TestKey.h"

#include <gtest/gtest.h>

using namespace JOSE;
using Foundation::Data;

namespace {

// Takes a private or a public key, since the public half is copied first; equal bytes mean equal
// public keys.
Data publicDER(const Security::SecKeyRef& key) {
    return *Security::SecKeyCopyExternalRepresentation(Security::SecKeyCopyPublicKey(key), nullptr);
}

TEST(JWK, RSAPublicKeyRoundTripsThroughNAndE) {
    JWK jwk = JWK::rsaPublicKey(testPrivateKey());
    EXPECT_EQ(jwk.kty, "RSA");
    EXPECT_EQ(jwk.e, "AQAB");
    // 256 bytes are 2048 bits, which at 6 bits a character need 342 unpadded characters; an extra
    // leading zero byte would make it 343.
    ASSERT_EQ(jwk.n.size(), 342u); // 256 bytes, no leading zero byte
    EXPECT_NE(Data::fromBase64URL(jwk.n)->bytes().front(), 0);
    EXPECT_EQ(jwk.n.find_first_of("=+/"), std::string::npos);

    auto key = jwk.publicKey();
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->isPrivate());
    EXPECT_EQ(publicDER(key), publicDER(testPrivateKey()));

    jwk.alg = "RS384";
    jwk.kid = "key-1";
    EXPECT_EQ(jwk.jsonString(),
              R"({"kty":"RSA","n":")" + jwk.n + R"(","e":"AQAB","kid":"key-1","alg":"RS384"})");
    EXPECT_EQ(JWK::fromJSONString(jwk.jsonString()), jwk);

    JWKS set{{jwk}};
    EXPECT_EQ(set.jsonString().rfind(R"({"keys":[{"kty":"RSA",)", 0), 0u);
    auto parsed = JWKS::fromJSONString(set.jsonString());
    EXPECT_EQ(parsed, set);
    ASSERT_TRUE(parsed.key("key-1"));
    EXPECT_EQ(publicDER(parsed.key("key-1")->publicKey()), publicDER(testPrivateKey()));
    EXPECT_FALSE(parsed.key("key-2"));
}

TEST(JWK, BadKeysGiveClearErrors) {
    JWK good = JWK::rsaPublicKey(testPrivateKey());
    auto with = [&](auto change) {
        JWK jwk = good;
        change(jwk);
        return jwk;
    };
    // The even modulus keeps the proper 256 bytes, so only its last byte, 0xfe, makes it wrong.
    // "AQ" decodes to the single byte 1.
    const std::pair<const char*, JWK> cases[] = {
        {"EC key", with([](JWK& k) { k.kty = "EC"; })},
        {"n not base64url", with([](JWK& k) { k.n = "not*base64"; })},
        {"empty n", with([](JWK& k) { k.n = ""; })},
        {"even modulus",
         with([](JWK& k) { k.n = Data(std::vector<std::uint8_t>(256, 0xfe)).base64URLEncodedString(); })},
        {"exponent one", with([](JWK& k) { k.e = "AQ"; })},
    };
    for (const auto& [what, jwk] : cases) {
        try {
            jwk.publicKey();
            ADD_FAILURE() << what << " gave a key";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), Error::Kind::invalidKey) << what;
        }
    }
    for (const char* text : {"", "[]", R"({"n":"x","e":"AQAB"})", R"({"kty":"RSA","n":5,"e":"AQAB"})",
                             R"({"kty":"RSA","e":"AQAB"})"}) {
        EXPECT_THROW(JWK::fromJSONString(text), Error) << text;
    }
    for (const char* text : {"{}", R"({"keys":{}})", R"({"keys":[1]})"})
        EXPECT_THROW(JWKS::fromJSONString(text), Error) << text;
    EXPECT_THROW(JWK::rsaPublicKey(nullptr), Error);
}

} // namespace

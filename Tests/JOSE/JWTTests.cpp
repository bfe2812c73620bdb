/*
 * Exercises RS384 signing and verification of tokens from end to end. An assertion is built from
 * claims, signed into compact form with the shared RSA test key, split into its three base64url
 * parts, and then handed to JWTVerifier or to the openssl command as an independent check. Bad
 * tokens are made by swapping or re-encoding parts, and the error kind tells which check stopped
 * them. The fixture replaces the real clock with a virtual one, so the fixed exp claim stays in
 * the future until a test moves the time.
 */
#include "Foundation/Testing/VirtualClock.h"
#include "Foundation/UUID.h"
#include "JOSE/Error.h"
#include "JOSE/JWT.h"
#include "JOSE/JWTVerifier.h"
#include "TestKey.h"
#include "TestSupport/TemporaryDirectory.h"

#include "TestSupport/OpenSSLTool.h"
#include <fstream>

#include <gtest/gtest.h>

using namespace JOSE;
using Foundation::Data;

namespace {

constexpr double assertionExpiry = 1797359700.25; // the virtual clock's start + 300.25 s

// The jti comes from a new UUID, so two calls give different claims while the other four stay
// constant. The tests expect the claims in the token in the order they are assigned here, so
// reordering these lines changes the expected text.
JWT clientAssertion() {
    JWT jwt;
    jwt.claims["iss"] = "client-123";
    jwt.claims["sub"] = "client-123";
    jwt.claims["aud"] = "https://fhir.example.org/oauth2/token";
    jwt.claims["jti"] = Foundation::UUID().uuidString();
    jwt.claims["exp"] = assertionExpiry;
    return jwt;
}

class JWTTest : public ::testing::Test {
protected:
    std::shared_ptr<Foundation::VirtualClock> clock = std::make_shared<Foundation::VirtualClock>();
    // Initialized from clock and therefore declared after it. Members are destroyed in reverse
    // order, which ends the override before the fixture lets go of the clock.
    Foundation::ScopedClockOverride clockOverride{clock};
    Security::SecKeyRef publicKey = Security::SecKeyCopyPublicKey(testPrivateKey());
};

TEST_F(JWTTest, SignedAssertionHasTheExpectedCompactForm) {
    auto signer = JWTSigner::rs384(testPrivateKey());
    ASSERT_TRUE(signer);
    JWT jwt = clientAssertion();
    std::string token = jwt.sign(*signer);

    auto parts = TestSupport::splitJWT(token);
    ASSERT_EQ(parts.size(), 3u);
    for (const auto& part : parts)
        EXPECT_EQ(part.find_first_of("=+/"), std::string::npos) << part;
    EXPECT_EQ(Data::fromBase64URL(parts[0])->toString(), R"({"typ":"JWT","alg":"RS384"})");
    std::string claims = Data::fromBase64URL(parts[1])->toString();
    // rfind with position 0 can match only at the very start, so a result of 0 means the claims
    // begin with this text. Sorted keys would put aud first and fail here.
    EXPECT_EQ(
        claims.rfind(
            R"({"iss":"client-123","sub":"client-123","aud":"https://fhir.example.org/oauth2/token","jti":")",
            0),
        0u)
        << claims;
    // The closing brace in the pattern pins exp as the last claim. A fraction of .25 is exact in
    // binary, so it prints without stray digits.
    EXPECT_NE(claims.find(R"(,"exp":1797359700.25})"), std::string::npos) << claims;
    // A 2048-bit RSA key gives signatures of 2048 / 8 = 256 bytes.
    EXPECT_EQ(Data::fromBase64URL(parts[2])->count(), 256u);

    // Every token gets its own jti; the signer made from the stored DER bytes signs the same.
    auto fromBytes = JWTSigner::rs384(*Security::SecKeyCopyExternalRepresentation(testPrivateKey(), nullptr));
    ASSERT_TRUE(fromBytes);
    JWT again = jwt;
    // RS384 pads with PKCS #1 v1.5, which has no random part. The same header, claims and key
    // therefore give the same bytes, and whole tokens can be compared.
    EXPECT_EQ(again.sign(*fromBytes), token);
    EXPECT_NE(clientAssertion().sign(*signer), token);
}

// A key that cannot sign is refused when the signer is made and shows as an empty result. The last
// case is well-formed DER, but of a public key.
TEST_F(JWTTest, SignersAreNotMadeFromUnusableKeys) {
    EXPECT_FALSE(JWTSigner::rs384(Security::SecKeyRef()));
    EXPECT_FALSE(JWTSigner::rs384(publicKey));
    EXPECT_FALSE(JWTSigner::rs384(Data()));
    EXPECT_FALSE(JWTSigner::rs384(Data("not DER")));
    EXPECT_FALSE(JWTSigner::rs384(*Security::SecKeyCopyExternalRepresentation(publicKey, nullptr)));
}

TEST_F(JWTTest, OurTokensVerifyWithOurVerifierAndWithOpenSSL) {
    JWT jwt = clientAssertion();
    jwt.header.kid = "key-1";
    std::string token = jwt.sign(*JWTSigner::rs384(testPrivateKey()));

    JWK jwk = JWK::rsaPublicKey(testPrivateKey());
    jwk.kid = "key-1";
    jwk.alg = "RS384";
    JWT verified = JWTVerifier::rs384(jwk).verify(token);
    EXPECT_EQ(verified.header, jwt.header);
    EXPECT_EQ(verified.claims, jwt.claims);
    // Both entries hold the same RSA key; only the second carries the kid that the token names.
    EXPECT_EQ(JWTVerifier::rs384(JWKS{{JWK::rsaPublicKey(publicKey), jwk}}).verify(token).claims, jwt.claims);

    TestSupport::TemporaryDirectory folder;
    auto parts = TestSupport::splitJWT(token);
    TestSupport::writeBytes(folder.path() / "public.der",
                            *Security::SecKeyCopyExternalRepresentation(publicKey, nullptr));
    // The signature covers the two encoded parts joined by a dot, not the decoded JSON, while
    // openssl wants the signature itself as raw bytes.
    TestSupport::writeBytes(folder.path() / "input", Data(parts[0] + "." + parts[1]));
    TestSupport::writeBytes(folder.path() / "signature", *Data::fromBase64URL(parts[2]));
    std::vector<std::string> verify = {"dgst",
                                       "-sha384",
                                       "-verify",
                                       (folder.path() / "public.der").string(),
                                       "-keyform",
                                       "DER",
                                       "-signature",
                                       (folder.path() / "signature").string(),
                                       (folder.path() / "input").string()};
    EXPECT_EQ(TestSupport::runOpenSSL(verify), 0);
    // The arguments hold only paths, so rewriting the input file is enough to run the same command
    // again. One extra character must make it fail.
    TestSupport::writeBytes(folder.path() / "input", Data(parts[0] + "." + parts[1] + "x"));
    EXPECT_NE(TestSupport::runOpenSSL(verify), 0);
}

TEST_F(JWTTest, VerifierRefusesBadTokens) {
    auto signer = *JWTSigner::rs384(testPrivateKey());
    std::string token = clientAssertion().sign(signer);
    auto parts = TestSupport::splitJWT(token);
    auto encode = [](const std::string& json) { return Data(json).base64URLEncodedString(); };
    std::string otherClaims = encode(R"({"iss":"someone else"})");
    JWT withKid = clientAssertion();
    withKid.header.kid = "unknown";

    using Kind = Error::Kind;
    // The expected kinds also fix the order of the checks. Claims of "[1]" give invalidSignature,
    // so the signature is checked before the claims are read. An empty signature gives
    // invalidToken under RS384 but unsupportedAlgorithm under "none", so the algorithm is judged
    // first.
    const std::tuple<const char*, std::string, Kind> cases[] = {
        {"two parts", parts[0] + "." + parts[1], Kind::invalidToken},
        {"four parts", token + ".x", Kind::invalidToken},
        {"padding", parts[0] + "=." + parts[1] + "." + parts[2], Kind::invalidToken},
        {"header not base64url", "a*b." + parts[1] + "." + parts[2], Kind::invalidToken},
        {"header not JSON", encode("typ JWT") + "." + parts[1] + "." + parts[2], Kind::invalidToken},
        {"claims not an object", parts[0] + "." + encode("[1]") + "." + parts[2], Kind::invalidSignature},
        {"empty signature", parts[0] + "." + parts[1] + ".", Kind::invalidToken},
        {"alg none", encode(R"({"typ":"JWT","alg":"none"})") + "." + parts[1] + ".",
         Kind::unsupportedAlgorithm},
        {"alg HS384", encode(R"({"alg":"HS384"})") + "." + parts[1] + "." + parts[2],
         Kind::unsupportedAlgorithm},
        {"alg RS256", encode(R"({"alg":"RS256"})") + "." + parts[1] + "." + parts[2],
         Kind::unsupportedAlgorithm},
        {"alg not text", encode(R"({"alg":384})") + "." + parts[1] + "." + parts[2], Kind::invalidToken},
        {"crit", encode(R"({"alg":"RS384","crit":["x"]})") + "." + parts[1] + "." + parts[2],
         Kind::invalidToken},
        {"changed claims", parts[0] + "." + otherClaims + "." + parts[2], Kind::invalidSignature},
        {"signature of another token",
         parts[0] + "." + parts[1] + "." + TestSupport::splitJWT(clientAssertion().sign(signer))[2],
         Kind::invalidSignature},
    };
    auto verifier = JWTVerifier::rs384(JWK::rsaPublicKey(publicKey));
    for (const auto& [what, bad, kind] : cases) {
        try {
            verifier.verify(bad);
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << what << " verified";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), kind) << what << ": " << error.what();
        }
    }

    // Both keys could verify the signature, so only the lookup by kid can refuse this token.
    JWK keyA = JWK::rsaPublicKey(publicKey), keyB = keyA;
    keyA.kid = "a";
    keyB.kid = "b";
    try {
        JWTVerifier::rs384(JWKS{{keyA, keyB}}).verify(withKid.sign(signer));
        ADD_FAILURE() << "unknown kid verified";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), Kind::keyNotFound);
    }
}

TEST_F(JWTTest, ExpiryAndNotBeforeFollowTheClock) {
    auto signer = *JWTSigner::rs384(testPrivateKey());
    auto verifier = JWTVerifier::rs384(publicKey);
    JWT jwt = clientAssertion();
    jwt.claims["nbf"] = clock->now() + 10;
    std::string token = jwt.sign(signer);

    // Moves the clock, then verifies whatever token holds at that moment, since it is captured by
    // reference; the later cases rely on this by assigning a new token. No value means the token
    // was accepted.
    auto kindAt = [&](double time, JWTVerifier::Options options = {}) -> std::optional<Error::Kind> {
        clock->set(time);
        try {
            verifier.verify(token, options);
            return std::nullopt;
        } catch (const Error& error) {
            return error.kind();
        }
    };
    double start = clock->now();
    EXPECT_EQ(kindAt(start), Error::Kind::notYetValid);
    // nbf is start + 10, so a leeway of 10 just reaches it: the lower bound is inclusive.
    EXPECT_EQ(kindAt(start, {.leeway = 10}), std::nullopt);
    EXPECT_EQ(kindAt(start + 10), std::nullopt);
    EXPECT_EQ(kindAt(assertionExpiry - 0.01), std::nullopt);
    // The upper bound is exclusive: 0.01 s earlier the token is still good, at exp itself it has
    // expired.
    EXPECT_EQ(kindAt(assertionExpiry), Error::Kind::expired);
    EXPECT_EQ(kindAt(assertionExpiry, {.checkTimes = false}), std::nullopt);

    JWT noExpiry;
    noExpiry.claims["iss"] = "x";
    token = noExpiry.sign(signer);
    EXPECT_EQ(kindAt(start), std::nullopt);
    EXPECT_EQ(kindAt(start, {.requireExpiration = true}), Error::Kind::invalidToken);
    // A missing exp is accepted unless required, but one that is not a number is an error even
    // with the default options.
    noExpiry.claims["exp"] = "tomorrow";
    token = noExpiry.sign(signer);
    EXPECT_EQ(kindAt(start), Error::Kind::invalidToken);
}

} // namespace

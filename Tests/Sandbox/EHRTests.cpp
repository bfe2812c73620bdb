/*
 * Runs the sandbox's EHR peer through its sign-in chain and checks what each grant allows. The
 * chain is consent page, decision, code exchange with PKCE, registration of a client with its
 * public key, then grants for assertions signed with the matching private key; each step needs a
 * value returned by an earlier one. The fixture offers helpers for these steps, so a test can
 * spoil a single input and keep the rest valid. Every decision picks pat-1001, so that patient's
 * data is what the resulting tokens open.
 */
#include "SandboxClient.h"

#include "Foundation/UUID.h"
#include "JOSE/JWK.h"
#include "JOSE/JWT.h"
#include "Security/SecItem.h"
#include "Security/SecKey.h"

#include <fstream>
#include <openssl/evp.h>
#include <regex>

using json = nlohmann::ordered_json;

namespace {

// Made on the first call and kept for the process: registration publishes its public half and
// assertions are signed with the private half, so both must come from the same key.
const Security::SecKeyRef& clientKey() {
    using namespace Security;
    static SecKeyRef key = SecKeyCreateRandomKey(
        {{kSecAttrKeyType, kSecAttrKeyTypeRSA}, {kSecAttrKeySizeInBits, 2048}}, nullptr);
    return key;
}

// PKCE wants 43 to 128 characters here. The authorisation request carries only its hash; the
// verifier itself is first sent in the code exchange.
const std::string verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk-sandbox-verifier";

// The S256 challenge of PKCE: the SHA-256 of the verifier, in Base64 for URLs. The buffer has room
// for the largest digest, so only the first length bytes, 32 for SHA-256, are encoded.
std::string challengeFor(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return Foundation::Data(digest, length).base64URLEncodedString();
}

class EHRTest : public SandboxTest {
protected:
    std::string clientId() { return sandbox->setting("/ehr/clientId"); }
    std::string redirect() { return "http://127.0.0.6:9443"; }
    std::string tokenURL() { return url("ehr", "oauth2/token"); }

    // The consent page's request handle for an authorisation request with PKCE and a state.
    std::string consent(const std::string& extra = "") {
        // Opens the page, checks that it offers patients and an Allow button, and picks the
        // request handle out of the HTML. The expectations do not stop the helper, so a page
        // without a handle yields an empty string, which the next step then sends. The match
        // refers into page.body, so str() copies the handle before page goes away.
        auto page = get("ehr", "oauth2/authorize?response_type=code&redirect_uri=" + redirect() +
                                   "&scope=PATIENT.READ%20PATIENT.SEARCH&client_id=" + clientId() +
                                   "&aud=" + url("ehr", "api/FHIR/STU3") + "&state=s-42&code_challenge=" +
                                   challengeFor(verifier) + "&code_challenge_method=S256" + extra);
        EXPECT_EQ(page.status, 200) << page.body;
        EXPECT_NE(page.body.find("value=\"pat-1003\""), std::string::npos);
        EXPECT_NE(page.body.find(">Allow</button>"), std::string::npos);
        std::smatch match;
        EXPECT_TRUE(std::regex_search(page.body, match, std::regex("name=\"request\" value=\"([^\"]+)\"")));
        return match.size() > 1 ? match[1].str() : "";
    }
    // Posts the consent form. For a known handle the answer is a redirect whose Location holds
    // either the code or an error.
    Reply decide(const std::string& handle, const std::string& decision) {
        return post("ehr", "oauth2/authorize",
                    formEncode({{"request", handle}, {"patient", "pat-1001"}, {"decision", decision}}),
                    {"Content-Type: application/x-www-form-urlencoded"});
    }
    Reply form(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields,
               const std::vector<std::string>& extra = {}) {
        auto headers = extra;
        headers.push_back("Content-Type: application/x-www-form-urlencoded; charset=utf-8");
        headers.push_back("Accept: application/json");
        return post("ehr", path, formEncode(fields), headers);
    }
    // The redirect URI is repeated from the authorisation request, and the verifier must hash to
    // the challenge sent there. No client secret is involved.
    Reply exchange(const std::string& code, const std::string& codeVerifier) {
        return form("oauth2/token", {{"client_id", clientId()},
                                     {"code", code},
                                     {"code_verifier", codeVerifier},
                                     {"grant_type", "authorization_code"},
                                     {"redirect_uri", redirect()}});
    }
    // Signs in as pat-1001 and registers a dynamic client with `clientKey()`.
    std::pair<std::string, std::string> registered() {
        // Runs the whole chain: consent, decision, code out of the redirect, token, registration.
        // The reads with an empty default keep a refused exchange from throwing here, so it shows
        // as a failed 201 check. The first access token is returned as well and stays valid beside
        // those granted later.
        std::string code = queryValue(decide(consent(), "allow").header("location"), "code");
        auto token = exchange(code, verifier).json();
        json body = {{"software_id", clientId()},
                     {"jwks", {{"keys", json::array({JOSE::JWK::rsaPublicKey(clientKey()).toJSON()})}}}};
        auto reply = post(
            "ehr", "oauth2/register", body.dump(),
            {"Content-Type: application/json", "Authorization: Bearer " + token.value("access_token", "")});
        EXPECT_EQ(reply.status, 201) << reply.body;
        return {reply.json().value("client_id", ""), token.value("access_token", "")};
    }
    // Builds an assertion with valid claims, then lets changes replace single ones, so a test
    // states only what differs. Each call gets a new jti, since one that was used before is
    // refused, and an expiry 300 seconds ahead on the test's clock.
    std::string assertion(const std::string& client, json changes = json::object()) {
        JOSE::JWT jwt;
        jwt.claims = {{"iss", client},
                      {"sub", client},
                      {"aud", tokenURL()},
                      {"jti", Foundation::UUID().uuidString()},
                      {"exp", clock->now() + 300}};
        for (const auto& [name, value] : changes.items())
            jwt.claims[name] = value;
        return jwt.sign(*JOSE::JWTSigner::rs384(clientKey()));
    }
    Reply bearerGrant(const std::string& client, const std::string& signedAssertion) {
        return form("oauth2/token", {{"assertion", signedAssertion},
                                     {"client_id", client},
                                     {"grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer"}});
    }
};

} // namespace

TEST_F(EHRTest, AuthorizationCodeWithPKCEIsExchangedOnce) {
    auto redirected = decide(consent(), "allow");
    ASSERT_EQ(redirected.status, 302);
    std::string location = redirected.header("location");
    EXPECT_EQ(location.rfind(redirect() + "?code=", 0), 0u) << location;
    EXPECT_EQ(queryValue(location, "state"), "s-42");
    std::string code = queryValue(location, "code");

    // Fifty characters is a permitted length, so the refusal is about the mismatch. Neither this
    // nor the empty verifier uses up the code: the correct exchange after them still succeeds.
    auto badVerifier = exchange(code, std::string(50, 'a'));
    EXPECT_EQ(badVerifier.status, 400);
    EXPECT_EQ(badVerifier.json()["error"], "invalid_grant");
    EXPECT_EQ(exchange(code, "").json()["error"], "invalid_grant");

    auto token = exchange(code, verifier);
    ASSERT_EQ(token.status, 200) << token.body;
    EXPECT_EQ(token.json()["patient"], "pat-1001");
    EXPECT_EQ(token.json()["token_type"], "Bearer");
    EXPECT_EQ(token.header("cache-control"), "no-store");
    std::string bearer = "Authorization: Bearer " + token.json()["access_token"].get<std::string>();
    // Shows the token working first, so that the 401 below can be put down to the second use of
    // the code.
    EXPECT_EQ(get("ehr", "api/FHIR/R4/Patient/pat-1001", {bearer}).status, 200);

    // A second use fails and withdraws the token of the first.
    EXPECT_EQ(exchange(code, verifier).json()["error"], "invalid_grant");
    EXPECT_EQ(get("ehr", "api/FHIR/R4/Patient/pat-1001", {bearer}).status, 401);
}

TEST_F(EHRTest, AuthorizationErrorsFollowTheRedirectRules) {
    auto denied = decide(consent(), "deny");
    EXPECT_EQ(queryValue(denied.header("location"), "error"), "access_denied");
    EXPECT_EQ(queryValue(denied.header("location"), "state"), "s-42");
    // Without a known request there is no redirect address to answer to, so the error is a plain
    // 400.
    EXPECT_EQ(decide("unknown", "allow").status, 400);
    // An unregistered redirect URI is never redirected to.
    auto foreign = get("ehr", "oauth2/authorize?response_type=code&client_id=" + clientId() +
                                  "&redirect_uri=https://evil.example");
    EXPECT_EQ(foreign.status, 400);
    EXPECT_EQ(foreign.header("location"), "");
    // The redirect URI is the registered one here, so the error may travel back on it. A challenge
    // is present; its method is what gets refused.
    auto plain = get("ehr", "oauth2/authorize?response_type=code&client_id=" + clientId() +
                                "&redirect_uri=" + redirect() + "&code_challenge=" + challengeFor(verifier) +
                                "&code_challenge_method=plain");
    EXPECT_EQ(queryValue(plain.header("location"), "error"), "invalid_request");
    // No PKCE at all is refused the same way, before any consent page.
    auto without = get("ehr", "oauth2/authorize?response_type=code&client_id=" + clientId() +
                                  "&redirect_uri=" + redirect() + "&state=s-7");
    EXPECT_EQ(queryValue(without.header("location"), "error"), "invalid_request");
    EXPECT_EQ(queryValue(without.header("location"), "state"), "s-7");
    // An unknown client gets 401, unlike the 400 of a bad grant from a known one.
    EXPECT_EQ(form("oauth2/token", {{"grant_type", "authorization_code"},
                                    {"code", "x"},
                                    {"client_id", "other"},
                                    {"redirect_uri", redirect()}})
                  .status,
              401);
    EXPECT_EQ(form("oauth2/token", {{"grant_type", "password"}}).json()["error"], "unsupported_grant_type");
}

TEST_F(EHRTest, RegistrationNeedsABearerAndAUsableKey) {
    json body = {{"software_id", clientId()},
                 {"jwks", {{"keys", json::array({JOSE::JWK::rsaPublicKey(clientKey()).toJSON()})}}}};
    auto missing = post("ehr", "oauth2/register", body.dump(), {"Content-Type: application/json"});
    EXPECT_EQ(missing.status, 401);
    EXPECT_NE(missing.header("www-authenticate").find("Bearer"), std::string::npos);
    auto [client, token] = registered();
    EXPECT_FALSE(client.empty());
    std::string bearer = "Authorization: Bearer " + token;
    // No keys, a foreign software_id with good keys, and an RSA key whose modulus is no longer
    // than its exponent. The bearer is valid each time, so the metadata is what gets refused.
    for (const json& bad :
         {json{{"software_id", clientId()}}, json{{"software_id", "other"}, {"jwks", body["jwks"]}},
          json{{"software_id", clientId()},
               {"jwks", {{"keys", {{{"kty", "RSA"}, {"n", "AQAB"}, {"e", "AQAB"}}}}}}}})
        EXPECT_EQ(post("ehr", "oauth2/register", bad.dump(), {bearer}).json()["error"],
                  "invalid_client_metadata")
            << bad;
}

TEST_F(EHRTest, JWTBearerGrantChecksTheAssertion) {
    auto [client, token] = registered();
    // Kept for the first case below: it is granted once here, so sending it again is a replay of
    // its jti.
    std::string good = assertion(client);
    auto granted = bearerGrant(client, good);
    ASSERT_EQ(granted.status, 200) << granted.body;
    EXPECT_EQ(granted.json()["patient"], "pat-1001");
    EXPECT_TRUE(granted.json().contains("__epic.dstu2.patient"));
    EXPECT_EQ(granted.json()["expires_in"], 600);

    struct Case {
        const char* what;
        std::string assertion;
    };
    // The five in the middle change one claim each. An expiry may lie 300 seconds ahead plus 60
    // for clock skew, so 361 is too far, while the 330 at the end of the test passes.
    const Case cases[] = {
        {"reused jti", good},
        {"wrong audience", assertion(client, {{"aud", url("ehr", "oauth2/authorize")}})},
        {"expired", assertion(client, {{"exp", clock->now() - 1}})},
        {"more than five minutes and a minute's skew ahead",
         assertion(client, {{"exp", clock->now() + 361}})},
        {"other issuer", assertion(client, {{"iss", "someone"}})},
        {"no jti", assertion(client, {{"jti", ""}})},
        {"not signed by the key", good.substr(0, good.rfind('.') + 1) + "AAAA"},
    };
    for (const auto& item : cases) {
        auto reply = bearerGrant(client, item.assertion);
        EXPECT_EQ(reply.status, 400) << item.what;
        EXPECT_EQ(reply.json()["error"], "invalid_grant") << item.what << reply.body;
    }
    // This assertion is well formed and signed; the client id is what is unknown, hence a
    // different error.
    EXPECT_EQ(bearerGrant("unregistered", assertion("unregistered")).json()["error"], "invalid_client");
    // A client whose clock runs a little ahead still signs in.
    EXPECT_EQ(bearerGrant(client, assertion(client, {{"exp", clock->now() + 330}})).status, 200);
}

TEST_F(EHRTest, FHIRReadsServeOnlyTheSignedInPatient) {
    auto [client, token] = registered();
    std::string bearer = "Authorization: Bearer " +
                         bearerGrant(client, assertion(client)).json()["access_token"].get<std::string>();
    auto patient = get("ehr", "api/FHIR/R4/Patient/pat-1001", {bearer, "Accept: application/json"});
    EXPECT_EQ(patient.status, 200);
    // Compares the start only, so a charset may follow. The type returned here and for the care
    // teams matches the Accept header sent.
    EXPECT_EQ(patient.header("content-type").rfind("application/json", 0), 0u);
    EXPECT_EQ(patient.json()["name"][0]["text"], "Ms. Emily Carter");
    EXPECT_EQ(get("ehr", "api/FHIR/R4/Patient/pat-1002", {bearer}).status, 403);
    EXPECT_EQ(get("ehr", "api/FHIR/R4/Patient/pat-1001").status, 401);

    auto teams =
        get("ehr", "api/FHIR/R4/CareTeam?patient=pat-1001", {bearer, "Accept: application/fhir+json"});
    ASSERT_EQ(teams.status, 200);
    EXPECT_EQ(teams.header("content-type").rfind("application/fhir+json", 0), 0u);
    // The search returns practitioners as further entries beside the care teams; each comparison
    // adds 1 when true.
    int practitioners = 0;
    auto bundle = teams.json();
    for (const auto& entry : bundle["entry"])
        practitioners += entry["resource"]["resourceType"] == "Practitioner";
    EXPECT_EQ(practitioners, 3);
    EXPECT_EQ(get("ehr", "api/FHIR/R4/CareTeam?patient=pat-1002", {bearer}).status, 403);
}

TEST_F(EHRTest, ExpiringTokensOnRequestRefusesThemUntilANewGrant) {
    auto [client, token] = registered();
    std::string bearer = "Authorization: Bearer " +
                         bearerGrant(client, assertion(client)).json()["access_token"].get<std::string>();
    // A token of another peer, to show later whether expiry stays within the peer named.
    std::string backend = backendAuthorization();
    const std::string read = "api/FHIR/R4/Patient/pat-1001";
    ASSERT_EQ(get("ehr", read, {bearer}).status, 200);

    // The control key comes from sandbox.json, which only its owner can read.
    auto settings = json::parse(std::ifstream(sandbox->sandboxFile()));
    const std::string control = settings["control"]["baseURL"].get<std::string>() + "expire-tokens";
    const std::string key = settings["control"]["key"].get<std::string>();
    EXPECT_EQ(control, "https://" + sandbox->peer("ehr").address + ":" +
                           std::to_string(sandbox->peer("ehr").port) + "/sandbox/expire-tokens");
    const auto ca = sandbox->certificateAuthorityFile();
    // No key, a wrong key, and a patient's own access token, which opens data but not the control.
    for (const auto& refused :
         std::vector<std::vector<std::string>>{{}, {"Authorization: Bearer wrong"}, {bearer}})
        EXPECT_EQ(call("POST", control, ca, refused).status, 401);
    // The key is right, but hapi is not accepted as a peer name, so nothing is expired.
    EXPECT_EQ(call("POST", control + "?peer=hapi", ca, {"Authorization: Bearer " + key}).status, 400);
    EXPECT_EQ(get("ehr", read, {bearer}).status, 200) << "refused controls change nothing";

    auto expired = call("POST", control + "?peer=ehr", ca, {"Authorization: Bearer " + key});
    ASSERT_EQ(expired.status, 200) << expired.body;
    EXPECT_EQ(expired.json()["expired"], 2) << "the code exchange's token and the bearer grant's";
    auto refused = get("ehr", read, {bearer});
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.header("www-authenticate"), "Bearer error=\"invalid_token\"");
    EXPECT_EQ(get("backend", "fhir/locations/loc-01", {backend}).status, 200) << "another peer's tokens stay";

    // A new assertion gives a working token again.
    auto renewed = bearerGrant(client, assertion(client));
    ASSERT_EQ(renewed.status, 200) << renewed.body;
    EXPECT_EQ(get("ehr", read, {"Authorization: Bearer " + renewed.json()["access_token"].get<std::string>()})
                  .status,
              200);

    // Without a peer every peer's access tokens end.
    EXPECT_EQ(call("POST", control, ca, {"Authorization: Bearer " + key}).json()["expired"], 2);
    EXPECT_EQ(get("backend", "fhir/locations/loc-01", {backend}).status, 401);
}

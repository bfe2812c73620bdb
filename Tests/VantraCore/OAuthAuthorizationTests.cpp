// The sign-in attempt at the EHR: state and PKCE S256 on the authorise URL, the redirect checks,
// and the verifier on the code exchange against a local server.

#include "AppTestSupport/NetworkTestSupport.h"

#include "Foundation/URLComponents.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/ExchangeAuthToTokenService.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/OAuthAuthorizationSession.h"

#include <map>

using namespace VantraCore;
using Refusal = OAuthRedirectRefusal;

namespace {

// Accepts the unreserved characters of a URL, which need no percent encoding. The parameter is an
// unsigned char because std::isalnum is undefined for negative values. An empty text passes as
// well, so callers check the length separately.
bool isUnreservedText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    });
}

// Returns the decoded query items by name. emplace keeps the first of several items with one name,
// and an item without a value becomes an empty text, so neither case can be told apart in the
// result.
std::map<std::string, std::string> queryOf(const std::string& url) {
    const auto components = Foundation::URLComponents::fromString(url);
    EXPECT_TRUE(components) << url;
    std::map<std::string, std::string> items;
    for (const auto& item : components->queryItems().value_or(std::vector<Foundation::URLQueryItem>{}))
        items.emplace(item.name, item.value.value_or(""));
    return items;
}

class OAuthAuthorizationTest : public NetworkTestSupport::NetworkTest {
protected:
    // The configured redirect URI is the server's base URL.
    std::string redirect(const std::string& pathAndQuery) const { return server.url(pathAndQuery); }
    // GoogleTest builds a new fixture for each test, so a test starts with no attempt pending and
    // no run in progress.
    OAuthAuthorizationSession session;
};

} // namespace

TEST(OAuthAuthorizationAttemptTest, ChallengeIsS256OfTheVerifier) {
    // The example of RFC 7636, appendix B.
    EXPECT_EQ(OAuthAuthorizationAttempt::s256Challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");

    const auto first = OAuthAuthorizationAttempt::make();
    const auto second = OAuthAuthorizationAttempt::make();
    // 32 bytes are 256 bits. At six bits a character that makes 42.7, so 43 characters are needed
    // once the padding is left off.
    for (const auto* attempt : {&first, &second}) {
        EXPECT_EQ(attempt->codeVerifier().size(), 43u); // 32 bytes, base64url without padding
        EXPECT_EQ(attempt->state().size(), 43u);
        EXPECT_TRUE(isUnreservedText(attempt->codeVerifier()));
        EXPECT_TRUE(isUnreservedText(attempt->state()));
        EXPECT_EQ(attempt->codeChallenge(),
                  OAuthAuthorizationAttempt::s256Challenge(attempt->codeVerifier()));
    }
    EXPECT_NE(first.state(), second.state());
    EXPECT_NE(first.codeVerifier(), second.codeVerifier());
    // The state travels openly in the authorise URL and the redirect. If it equalled the verifier,
    // it would give away the secret that PKCE keeps back until the code exchange.
    EXPECT_NE(first.state(), first.codeVerifier());
}

TEST_F(OAuthAuthorizationTest, AuthoriseURLCarriesStateAndS256ChallengeEncodedOnce) {
    // A fixed attempt in place of a random one makes the state and the challenge predictable; the
    // verifier is the one whose challenge was checked above.
    const OAuthAuthorizationAttempt attempt("state-1", "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
    const std::string url = session.begin(attempt);
    EXPECT_TRUE(url.starts_with(server.url("/ehr/oauth2/authorize?response_type=code&redirect_uri=")));
    ASSERT_TRUE(Foundation::URL::fromString(url)) << url; // a finished URL: nothing left to encode
    EXPECT_EQ(url.find("%25"), std::string::npos);        // and nothing encoded twice

    // Not const, because operator[] inserts an empty text for a missing name. A missing parameter
    // then shows up as a wrong value and not as an exception.
    auto items = queryOf(url);
    EXPECT_EQ(items["state"], "state-1");
    EXPECT_EQ(items["code_challenge"], "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    EXPECT_EQ(items["code_challenge_method"], "S256");
    EXPECT_EQ(items["scope"], "PATIENT.READ PATIENT.SEARCH OBSERVATION.READ OBSERVATION.SEARCH");
    EXPECT_EQ(items["redirect_uri"], server.baseURL());
    EXPECT_EQ(items["client_id"], NetworkTestSupport::settingEpicClientId);
    EXPECT_EQ(items["aud"], server.url("/ehr/api/FHIR/STU3"));
    // The seven items read above and response_type make eight, so an additional parameter would be
    // noticed here.
    EXPECT_EQ(items.size(), 8u);

    // Each call starts a new attempt; only the newest one's state is taken.
    const auto newer = queryOf(session.getAuthorizationURL());
    EXPECT_NE(newer.at("state"), "state-1");
    // The old state is tried first. Its refusal must leave the newer attempt pending, or the
    // redirect that follows could not be taken.
    EXPECT_EQ(session.takeRedirect(redirect("/?code=c&state=state-1")).refusal, Refusal::stateMismatch);
    const auto taken = session.takeRedirect(redirect("/?code=c&state=" + newer.at("state")));
    ASSERT_EQ(taken.code, "c");
    // Hashing the returned verifier gives the challenge sent in the newer URL, so the verifier
    // belongs to that attempt and not to the replaced one.
    EXPECT_EQ(OAuthAuthorizationAttempt::s256Challenge(taken.codeVerifier), newer.at("code_challenge"));
}

TEST_F(OAuthAuthorizationTest, RedirectIsTakenOnlyForThePendingAttemptAtTheRedirectURI) {
    // What happened before the redirect arrives: no attempt was begun, one is waiting, or a code
    // was already taken and its run has not finished.
    enum class Before { nothing, pending, running };
    // A row expects either a code or a refusal, never both. pendingAfter tells whether a correct
    // redirect could still be taken afterwards: a wrong address, state or missing code leaves the
    // attempt alone, while success or an error answer with the right state ends it.
    struct Case {
        const char* name;
        Before before;
        std::string url;
        std::optional<std::string> code;
        std::optional<Refusal> refusal;
        bool pendingAfter;
    };
    // The rows with a wrong host or scheme reuse the real port, so they differ from the redirect
    // URI in a single part.
    const std::string port = std::to_string(server.port());
    const std::vector<Case> cases = {
        {"taken", Before::pending, redirect("/?code=c1&state=st-1"), "c1", {}, false},
        {"empty path is the root", Before::pending, redirect("?state=st-1&code=c1"), "c1", {}, false},
        {"first non-empty code",
         Before::pending,
         redirect("/?code=&code=c2&code=c3&state=st-1"),
         "c2",
         {},
         false},
        {"wrong host",
         Before::pending,
         "http://localhost:" + port + "/?code=c1&state=st-1",
         {},
         Refusal::notRedirectURI,
         true},
        {"wrong port",
         Before::pending,
         "http://127.0.0.1:1/?code=c1&state=st-1",
         {},
         Refusal::notRedirectURI,
         true},
        {"wrong scheme",
         Before::pending,
         "https://127.0.0.1:" + port + "/?code=c1&state=st-1",
         {},
         Refusal::notRedirectURI,
         true},
        {"wrong path",
         Before::pending,
         redirect("/callback?code=c1&state=st-1"),
         {},
         Refusal::notRedirectURI,
         true},
        {"not a URL", Before::pending, "not a url", {}, Refusal::notRedirectURI, true},
        {"no state", Before::pending, redirect("/?code=c1"), {}, Refusal::stateMissing, true},
        {"wrong state", Before::pending, redirect("/?code=c1&state=st-2"), {}, Refusal::stateMismatch, true},
        {"no attempt pending",
         Before::nothing,
         redirect("/?code=c1&state=st-1"),
         {},
         Refusal::noPendingAttempt,
         false},
        {"no code", Before::pending, redirect("/?state=st-1"), {}, Refusal::codeMissing, true},
        {"empty code", Before::pending, redirect("/?code=&state=st-1"), {}, Refusal::codeMissing, true},
        {"error ends the attempt",
         Before::pending,
         redirect("/?error=access_denied&state=st-1&code=c1"),
         {},
         Refusal::authorizationError,
         false},
        {"error with a wrong state is ignored",
         Before::pending,
         redirect("/?error=access_denied&state=x"),
         {},
         Refusal::stateMismatch,
         true},
        {"during a run",
         Before::running,
         redirect("/?code=c9&state=st-1"),
         {},
         Refusal::registrationRunning,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each row, since a run or a pending attempt left by one row would
        // change the result of the next.
        OAuthAuthorizationSession gate;
        if (c.before != Before::nothing)
            gate.begin(OAuthAuthorizationAttempt("st-0", "verifier-0"));
        if (c.before == Before::running) {
            // Taking the code for st-0 starts a run. An assertion is used because the row means
            // nothing if the run did not start.
            ASSERT_TRUE(gate.takeRedirect(redirect("/?code=c0&state=st-0")).code);
        }
        if (c.before != Before::nothing)
            gate.begin(OAuthAuthorizationAttempt("st-1", "verifier-1"));

        const auto result = gate.takeRedirect(c.url);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.refusal, c.refusal);
        // The verifier is handed out together with a code and stays empty on a refusal.
        EXPECT_EQ(result.codeVerifier, c.code ? "verifier-1" : "");
        EXPECT_EQ(gate.isAttemptPending(), c.pendingAfter);
        if (c.refusal == Refusal::authorizationError) {
            EXPECT_EQ(result.error, "access_denied");
        }
    }
}

TEST_F(OAuthAuthorizationTest, OneRunAtATimeAndTheCodeIsUsedOnce) {
    session.begin(OAuthAuthorizationAttempt("st-1", "verifier-1"));
    ASSERT_EQ(session.takeRedirect(redirect("/?code=c1&state=st-1")).code, "c1");
    EXPECT_TRUE(session.isRunning());
    // The code already used up the attempt, yet the refusal is registrationRunning and not
    // noPendingAttempt: a run in progress is reported first.
    EXPECT_EQ(session.takeRedirect(redirect("/?code=c1&state=st-1")).refusal, Refusal::registrationRunning);
    // The run ends when the caller says so. Until then further redirects are refused, so a run
    // that never calls this would block later sign-ins on the same session.
    session.finishRun();
    EXPECT_FALSE(session.isRunning());
    // The attempt was used up by its code: a replay after the run finds nothing pending.
    EXPECT_EQ(session.takeRedirect(redirect("/?code=c1&state=st-1")).refusal, Refusal::noPendingAttempt);
}

TEST_F(OAuthAuthorizationTest, CodeExchangeSendsTheAttemptsVerifier) {
    server.answer("POST", "/ehr/oauth2/token",
                  TestSupport::TestResponse::json(
                      200, R"({"access_token":"t","token_type":"Bearer","expires_in":60,"scope":"s",)"
                           R"("patient":"p"})"));
    const auto challenge = queryOf(session.getAuthorizationURL());
    const auto taken = session.takeRedirect(redirect("/?code=c1&state=" + challenge.at("state")));
    // Stops before the code is dereferenced below.
    ASSERT_TRUE(taken.code);

    ExchangeAuthToTokenService service(VTNetworkManager::shared(),
                                       VantraCoreServices::shared().fhirServiceManager());
    // The exchange runs on a thread of its own. get() waits for it within the same statement, so
    // capturing by reference is sound, and it rethrows an exception from the exchange in the test.
    std::async(std::launch::async, [&] {
        service.exchangeAuthForAccessToken(*taken.code, taken.codeVerifier);
    }).get();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // A form body is written like a URL query, so placing it behind a dummy address lets queryOf
    // split and decode it.
    const auto form = queryOf("http://h/?" + requests[0].body);
    EXPECT_EQ(form.at("code"), "c1");
    EXPECT_EQ(form.at("code_verifier"), taken.codeVerifier);
    // Repeats the check a server makes under PKCE: the hash of the verifier in the exchange has to
    // equal the challenge of the authorise URL.
    EXPECT_EQ(OAuthAuthorizationAttempt::s256Challenge(form.at("code_verifier")),
              challenge.at("code_challenge"));
}

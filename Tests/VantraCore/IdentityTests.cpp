// Token storage, dynamic client registration and the token interceptor against a local server.

#include "AppTestSupport/NetworkTestSupport.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"
#include "Foundation/URLError.h"
#include "JOSE/JWK.h"
#include "JOSE/JWTVerifier.h"
#include "Security/SecItem.h"
#include "TestSupport/OpenSSLTool.h"
#include "VantraCore/Main/FeatureFlags/AppFeatureEntity.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/JWTManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Manager/VantraRequestInterceptor.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/DynamicClientRegistrationManager.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/ExchangeAuthToTokenService.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerModel.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerService.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/RegistrationService.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"
#include "VantraCore/NetworkServices/VTWSToken/VTWSTokenModel.h"
#include "VantraCore/Utilities/Extensions/DateExtensions.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <vector>

using namespace VantraCore;
using TestSupport::TestResponse;

namespace {

// Answer to the first token request. Its token and patient differ from those in bearerAnswer, so a
// test can tell which answer reached the keychain; code-token serves only to authorize the
// registration.
const std::string exchangeAnswer =
    R"({"access_token":"code-token","token_type":"Bearer","expires_in":60,"scope":"s","patient":"code-patient"})";
// The client_id differs from the software_id, so storing the wrong one of the two would show.
const std::string registrationAnswer =
    R"({"redirect_uris":[],"token_endpoint_auth_method":"none","grant_types":[],"software_id":"epic-client-1",)"
    R"("client_id":"dyn-1","client_id_issued_at":1,"jwks":{"keys":[]}})";
// Answer to the second token request, and the one whose token and patient must end up in the
// keychain.
const std::string bearerAnswer = R"({"access_token":"ehr-token","token_type":"Bearer","expires_in":3600,)"
                                 R"("scope":"s","patient":"pat-9","__epic.dstu2.patient":"d"})";

using NetworkTestSupport::ClosingTokenInterceptor;

// The token interceptor, counting the retry decisions it has made and those that wait on the
// retry delay, so a test knows when every failed request has been dealt with.
class CountingTokenInterceptor : public ClosingTokenInterceptor {
public:
    // Calls inner directly instead of the base class's retry, because the completion has to be
    // wrapped to see the result.
    void retry(const HTTPClient::Request& request, HTTPClient::Session& session,
               const HTTPClient::Error& error,
               std::function<void(HTTPClient::RetryResult)> completion) override {
        // The completion may run long after this call, when a renewal ends. It captures this, so
        // the interceptor must outlive the requests it handles.
        inner->retry(request, session, error, [this, completion](HTTPClient::RetryResult result) {
            // Counted before the result is passed on, so delayed is already raised when the
            // session sets the retry timer.
            if (result.kind() == HTTPClient::RetryResult::Kind::retryWithDelay)
                ++delayed;
            completion(std::move(result));
        });
        // Raised when inner->retry returns, not when its completion runs. A request that is
        // waiting for a renewal therefore counts as decided, which lets a test see that all its
        // 401s have been handled while the renewal is still held.
        ++decided;
    }
    // Atomic because the test thread polls them while requests on other threads change them.
    std::atomic<int> decided{0}, delayed{0};
};

// The keychain and the network manager are shared by the whole process, so the fixture clears the
// one and gives the other a new interceptor for each test. The members are declared last but are
// ready in the constructor body, since initializers run before it.
class IdentityTest : public NetworkTestSupport::NetworkTest {
protected:
    IdentityTest() {
        // Cleared here as well as in the destructor, so that a token left by earlier code can't
        // slip into a test's requests.
        keychain->removeAllKeys();
        VTNetworkManager::shared()->setInterceptor(interceptor);
    }
    ~IdentityTest() override { keychain->removeAllKeys(); }

    DynamicClientRegistrationManager makeFlow() {
        // All three services share the one network manager, so their requests pass through the
        // interceptor that is installed on it at the time.
        auto network = VTNetworkManager::shared();
        auto fhir = VantraCoreServices::shared().fhirServiceManager();
        return DynamicClientRegistrationManager(std::make_shared<ExchangeAuthToTokenService>(network, fhir),
                                                std::make_shared<RegistrationService>(network, fhir),
                                                std::make_shared<JWTBearerService>(network, fhir),
                                                JWTManager::shared(), keychain);
    }
    // Runs a registration on a worker thread, as the sign-in screen does.
    void registerWith(const std::string& code) {
        // get() waits for the worker, which makes the captures by reference valid, and rethrows
        // its exception here, so a caller can put EXPECT_THROW around registerWith.
        std::async(std::launch::async, [&] { makeFlow().implementDCRFlow(code, "verifier-1"); }).get();
    }
    // The request leaves here without an Authorization header; adding one is left to the
    // interceptor.
    Foundation::URLRequest get(const std::string& path, const std::string& method = "GET") {
        Foundation::URLRequest request(*Foundation::URL::fromString(server.url(path)));
        request.setHTTPMethod(method);
        return request;
    }

    // Tokens set here are the ones the interceptor sends, and those the flow stores can be read
    // back here.
    std::shared_ptr<VTKeychainWrapper> keychain = VTKeychainWrapper::current();
    std::shared_ptr<ClosingTokenInterceptor> interceptor = std::make_shared<ClosingTokenInterceptor>();
};

} // namespace

TEST(VTKeychainWrapperTest, PresenceRules) {
    VTKeychainWrapper wrapper("identity-tests");
    VTKeychainWrapper other("identity-tests-other");
    // Clears what an earlier run may have left, so that the next call has nothing to delete and
    // must return false.
    wrapper.removeAllKeys();
    EXPECT_FALSE(wrapper.removeAllKeys()); // nothing to delete
    // Stored under the same key as the access token of the first wrapper, so only the wrapper's
    // name keeps the two apart.
    EXPECT_TRUE(other.set(std::string_view("kept"), "vtk_accessToken"));

    EXPECT_TRUE(wrapper.setAccessToken("t1"));
    EXPECT_TRUE(wrapper.setAccessToken("t2")); // replaces the existing item
    EXPECT_EQ(wrapper.accessToken(), "t2");
    EXPECT_TRUE(wrapper.setAccessToken(std::nullopt)); // no value deletes
    EXPECT_FALSE(wrapper.data("vtk_accessToken"));
    EXPECT_TRUE(wrapper.set(std::string_view(""), "vtk_patientID")); // an empty stored text reads as none
    EXPECT_EQ(wrapper.patientID(), std::nullopt);
    // 0xff can't occur in UTF-8. The item itself is stored and data() returns it, but the text
    // getter reports no value.
    EXPECT_TRUE(wrapper.set(Foundation::Data(std::vector<std::uint8_t>{0xff, 0xfe}), "vtk_dynamicClientID"));
    EXPECT_EQ(wrapper.dynamicClientID(), std::nullopt); // not UTF-8
    EXPECT_TRUE(wrapper.data("vtk_dynamicClientID"));
    // Storing empty data succeeds, yet it reads as no key, by the same rule as the empty text
    // above.
    EXPECT_TRUE(wrapper.setPrivateKeyData(Foundation::Data()));
    EXPECT_EQ(wrapper.privateKeyData(), std::nullopt);

    EXPECT_TRUE(wrapper.storeDataInKeychain(JWTBearerModel("ehr", "Bearer", 3600, "s", "pat-1", "d")));
    EXPECT_EQ(wrapper.accessToken(), "ehr");
    EXPECT_EQ(wrapper.patientID(), "pat-1");
    // The lifetime of 3600 s is stored as a point in time in text form, which toDate must be able
    // to read back. The 2 s of tolerance allow for the time between storing and checking.
    const auto expiry = toDate(*wrapper.accessTokenExpiryTime());
    ASSERT_TRUE(expiry);
    EXPECT_NEAR(expiry->timeIntervalSinceNow(), 3600, 2);
    // This overload writes to the backend token's own keys.
    EXPECT_TRUE(wrapper.storeDataInKeychain(VTWSTokenModel("vt", "Bearer", 60)));
    EXPECT_EQ(wrapper.vtwsAccessToken(), "vt");

    EXPECT_TRUE(wrapper.removeAllKeys());
    EXPECT_EQ(wrapper.accessToken(), std::nullopt);
    EXPECT_EQ(wrapper.vtwsAccessTokenExpiryTime(), std::nullopt);
    // Emptying one wrapper leaves the other's item in place, so it needs its own cleanup.
    EXPECT_EQ(other.string("vtk_accessToken"), "kept");
    other.removeAllKeys();
}

TEST(VTKeychainWrapperTest, CodableValuesRoundTripAsJSON) {
    VTKeychainWrapper wrapper("identity-tests-codable");
    wrapper.removeAllKeys();
    const AppFeatureEntity flags(false, true, false);
    wrapper.saveCodable(flags, "flags");
    EXPECT_EQ(wrapper.getCodable<AppFeatureEntity>("flags"), flags);
    // Compares the stored text itself, so renaming or reordering the fields of AppFeatureEntity
    // breaks this check, as it changes what is kept in the keychain.
    EXPECT_EQ(wrapper.string("flags"),
              R"({"isPaymentEnabled":false,"isLabTestEnabled":true,"isMedicationEnabled":false})");
    // Bytes of another shape, or no item, decode to nothing.
    wrapper.set(std::string_view(R"({"isPaymentEnabled":1})"), "flags");
    // The stored text has a number where a boolean belongs and lacks two keys. getCodable reports
    // that as no value and does not throw.
    EXPECT_EQ(wrapper.getCodable<AppFeatureEntity>("flags"), std::nullopt);
    EXPECT_EQ(wrapper.getCodable<AppFeatureEntity>("missing"), std::nullopt);
    wrapper.removeAllKeys();
}

TEST_F(IdentityTest, RegistrationStoresTheIdentityAndTheAssertionVerifiesAgainstTheRegisteredKey) {
    // The exchange and the bearer grant share the token path.
    server.answerInSequence("POST", "/ehr/oauth2/token",
                            {TestResponse::json(200, exchangeAnswer), TestResponse::json(200, bearerAnswer)});
    server.answer("POST", "/ehr/oauth2/register", TestResponse::json(200, registrationAnswer));
    registerWith("code-1");

    // These values come from the registration and from the second token answer. Seeing code-token
    // or code-patient here would mean that the exchange answer had been stored.
    EXPECT_EQ(keychain->dynamicClientID(), "dyn-1");
    EXPECT_EQ(keychain->accessToken(), "ehr-token");
    EXPECT_EQ(keychain->patientID(), "pat-9");
    ASSERT_TRUE(keychain->privateKeyData());

    const auto requests = server.requests();
    // The order is exchange, registration, bearer grant, and the indexes below depend on it.
    ASSERT_EQ(requests.size(), 3u);
    // The exchanged token authorizes the registration. The bearer grant, requests[2], goes without
    // a header because it proves itself by the signed assertion in its body.
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer code-token");
    const auto sentKey = nlohmann::json::parse(requests[1].body)["jwks"]["keys"][0];
    // 2048 bits are 256 bytes; at 6 bits a character that is 341.3, so 342 characters without
    // padding. An extra leading zero byte would make it 343.
    EXPECT_EQ(sentKey["n"].get<std::string>().size(), 342u); // 2048-bit modulus, base64url
    EXPECT_FALSE(requests[2].header("Authorization"));
    const auto body = requests[2].body;
    const auto at = body.find("assertion=");
    ASSERT_NE(at, std::string::npos);
    // Skips the 10 characters of "assertion=" and stops at the next "&". If none follows, find
    // returns npos, the length becomes huge and substr cuts it at the end of the body.
    const std::string assertion = body.substr(at + 10, body.find('&', at) - at - 10);

    // The key is rebuilt from what the server received, so a valid signature shows that the
    // assertion was signed with the partner of the registered key.
    JOSE::JWK jwk = JOSE::JWK::fromJSONString(sentKey.dump());
    const auto verified = JOSE::JWTVerifier::rs384(jwk).verify(assertion);
    EXPECT_EQ(verified.claims["iss"], "dyn-1");
    EXPECT_EQ(verified.claims["aud"], server.url("/ehr/oauth2/token"));
    // The assertion expires 300 s after it is made; 5 s are allowed for the run itself.
    EXPECT_NEAR(verified.claims["exp"].get<double>() - Foundation::Date::now().timeIntervalSince1970(), 300,
                5);

    // Checks the same signature a second time with the openssl tool, so the result does not rest
    // on the JOSE code alone.
    TestSupport::TemporaryDirectory folder;
    const auto parts = TestSupport::splitJWT(assertion);
    TestSupport::writeBytes(folder.path() / "public.der",
                            *Security::SecKeyCopyExternalRepresentation(jwk.publicKey(), nullptr));
    // The signature covers the header and payload in their encoded form joined by a dot, so they
    // are written undecoded. Only the signature, parts[2], is turned back into bytes.
    TestSupport::writeBytes(folder.path() / "input", Foundation::Data(parts[0] + "." + parts[1]));
    TestSupport::writeBytes(folder.path() / "signature", *Foundation::Data::fromBase64URL(parts[2]));
    // openssl dgst exits with 0 only when the signature matches.
    EXPECT_EQ(TestSupport::runOpenSSL(
                  {"dgst", "-sha384", "-verify", (folder.path() / "public.der").string(), "-keyform", "DER",
                   "-signature", (folder.path() / "signature").string(), (folder.path() / "input").string()}),
              0);
}

TEST_F(IdentityTest, RegistrationFailuresLeaveNoHalfIdentity) {
    struct Case {
        const char* name;
        std::vector<TestResponse> tokenAnswers;
        TestResponse registerAnswer;
        // True only for the last row: by then the registration has succeeded and its client id
        // stays stored, though the failed grant leaves no access token or patient.
        bool clientIDStored;
    };
    // The token answers are used in order, the exchange first and the bearer grant second, so a
    // row with one answer is meant to stop before the grant. An answer with status 200 that lacks
    // the patient must fail with the same error type as a refusal.
    const Case cases[] = {
        {"exchange refused",
         {TestResponse::json(400, "{}")},
         TestResponse::json(200, registrationAnswer),
         false},
        {"exchange answer lacks patient",
         {TestResponse::json(200, R"({"access_token":"a","token_type":"B","expires_in":1,"scope":"s"})")},
         TestResponse::json(200, registrationAnswer),
         false},
        {"registration refused",
         {TestResponse::json(200, exchangeAnswer)},
         TestResponse::json(500, "{}"),
         false},
        {"bearer grant refused",
         {TestResponse::json(200, exchangeAnswer), TestResponse::json(400, "{}")},
         TestResponse::json(200, registrationAnswer),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one keychain, so each has to start empty for the checks on absent values to
        // mean something.
        keychain->removeAllKeys();
        server.answerInSequence("POST", "/ehr/oauth2/token", c.tokenAnswers);
        server.answer("POST", "/ehr/oauth2/register", c.registerAnswer);
        EXPECT_THROW(registerWith("code"), HTTPClient::Error);
        EXPECT_EQ(keychain->dynamicClientID().has_value(), c.clientIDStored);
        EXPECT_EQ(keychain->accessToken(), std::nullopt);
        EXPECT_EQ(keychain->patientID(), std::nullopt);
    }
    // A POST that failed is never sent again: one exchange and one registration per run at most.
    EXPECT_LE(server.requestCount("/ehr/oauth2/register"), 3u);
}

TEST_F(IdentityTest, AdaptPutsBearerTokensOnlyWhereTheyBelong) {
    // Both tokens are present, so a path that gets none was left out by rule and not for lack of a
    // token, and a mix-up of the two would show.
    keychain->setAccessToken("ehr-token");
    keychain->setVtwsAccessToken("vt-token");
    struct Case {
        std::string path;
        std::optional<std::string> bearer;
    };
    // All of these lie on the same local host, so the path decides. The EHR's token and
    // registration endpoints share the /ehr/ prefix with its API but must go without a token, and
    // so must the public FHIR server and the backend's own token endpoint.
    const Case cases[] = {{"/ehr/api/FHIR/R4/Patient/1", "Bearer ehr-token"},
                          {"/ehr/oauth2/token", std::nullopt},
                          {"/ehr/oauth2/register", std::nullopt},
                          {"/fhir/Patient/1", std::nullopt},
                          {"/appointments", "Bearer vt-token"},
                          {Endpoints::vtwsToken().vtwsRawPath(), std::nullopt}};
    for (const auto& c : cases) {
        std::optional<Foundation::URLRequest> adapted;
        // Calls adapt directly, so nothing is sent to the server.
        interceptor->inner->adapt(get(c.path), *VTNetworkManager::shared()->sessionManager(),
                                  [&](HTTPClient::AdaptResult result) { adapted = result.request; });
        // Also fails if the completion has not run by the time adapt returns, or has run without a
        // request.
        ASSERT_TRUE(adapted);
        // nullopt means that the header is absent, not that it is empty.
        EXPECT_EQ(adapted->value("Authorization"), c.bearer) << c.path;
    }
}

TEST_F(IdentityTest, RetryRenewsAfter401AndResendsOnlyWhatIsSafe) {
    const std::string vtwsTokenPath = Endpoints::vtwsToken().vtwsRawPath();
    const std::string vtwsToken = R"({"access_token":"vt-new","token_type":"Bearer","expires_in":60})";

    // 401, renewal, then success with the new token.
    server.answerInSequence("GET", "/appointments",
                            {TestResponse::json(401, "{}"), TestResponse::json(200, "{}")});
    server.answer("POST", vtwsTokenPath, TestResponse::json(200, vtwsToken));
    EXPECT_NO_THROW(send(get("/appointments")));
    EXPECT_EQ(keychain->vtwsAccessToken(), "vt-new");
    // The last request recorded is the repeated GET, after the refused one and the renewal, so it
    // shows which token the retry used.
    EXPECT_EQ(server.requests().back().header("Authorization"), "Bearer vt-new");

    // 401 and a failed renewal: the GET goes once more and fails with its own error.
    server.answer("GET", "/list", TestResponse::json(401, "{}"));
    server.answer("POST", vtwsTokenPath, TestResponse::json(500, "{}"));
    EXPECT_THROW(send(get("/list")), HTTPClient::Error);
    // answer() serves the same 401 to both sends. The count of 2 shows that a failed renewal still
    // allows one retry but no more.
    EXPECT_EQ(server.requestCount("/list"), 2u);

    // A POST that failed for another reason is not sent again.
    server.answer("POST", "/book", TestResponse::json(500, "{}"));
    EXPECT_THROW(send(get("/book", "POST")), HTTPClient::Error);
    // The GET of /slots in the next test is repeated after a 500; a POST is not, since sending it
    // twice could book twice.
    EXPECT_EQ(server.requestCount("/book"), 1u);
}

TEST_F(IdentityTest, OtherFailuresRetryAfterTwoSecondsAndASecondEHRFailureSignsOutOnce) {
    // Time on this clock moves only by advance(), so the test can look at the state before the
    // delay has passed and need not wait 2 real seconds.
    auto clock = std::make_shared<Foundation::VirtualClock>();
    Foundation::ScopedClockOverride clockOverride(clock);
    int signOuts = 0;
    interceptor->inner->setSignOutHandler([&](VTSignInSession::Generation) { ++signOuts; });
    // The sign-out handler is passed a session generation, so a session is begun before any
    // request can fail.
    VantraCoreServices::shared().signInSession().begin();

    server.answerInSequence("GET", "/slots", {TestResponse::json(500, "{}"), TestResponse::json(200, "{}")});
    // Runs on a worker because the call blocks until its retry is done, while this thread has to
    // drive the run loop and the clock.
    auto slots = std::async(std::launch::async,
                            [&] { return VTNetworkManager::shared()->makeAPICall(get("/slots")); });
    // A pending timer means that the retry delay has begun. Advancing before that would leave the
    // timer to start from the later time, and the call would not finish.
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return clock->pendingTimers() > 0; }));
    EXPECT_EQ(server.requestCount("/slots"), 1u);
    clock->advance(2.0);
    EXPECT_NO_THROW(slots.get());
    EXPECT_EQ(server.requestCount("/slots"), 2u);

    // A fixed answer, so the retry fails as well and the failure becomes final.
    server.answer("GET", "/ehr/api/FHIR/R4/Patient/1", TestResponse::json(500, "{}"));
    auto first = std::async(std::launch::async, [&] { return send(get("/ehr/api/FHIR/R4/Patient/1")); });
    auto second = std::async(std::launch::async, [&] { return send(get("/ehr/api/FHIR/R4/Patient/1")); });
    // Waits for the timers of both calls, so that a single advance releases both retries.
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return clock->pendingTimers() >= 2; }));
    clock->advance(2.0);
    EXPECT_THROW(first.get(), HTTPClient::Error);
    EXPECT_THROW(second.get(), HTTPClient::Error);
    // Runs what the calls left queued on the main run loop before the counter is read.
    Foundation::RunLoop::main().drain();
    // Both requests failed twice within one session, but the session may end only once.
    EXPECT_EQ(signOuts, 1);
}

// A 401 from the public FHIR server has no token to renew: it is retried at once. A 401 from the
// EHR with no registered client cannot be renewed: the request goes once more, fails, and the
// patient is signed out; no token or registration request is made for either.
TEST_F(IdentityTest, A401WithoutRenewableTokenNeverAsksForOne) {
    auto clock = std::make_shared<Foundation::VirtualClock>();
    Foundation::ScopedClockOverride clockOverride(clock);
    int signOuts = 0;
    interceptor->inner->setSignOutHandler([&](VTSignInSession::Generation) { ++signOuts; });
    VantraCoreServices::shared().signInSession().begin();
    // There is a token for the server to refuse, but the fixture left no client id or private key
    // with which to ask for a new one.
    keychain->setAccessToken("ehr-token");

    struct Case {
        std::string path;
        std::vector<TestResponse> answers;
        bool succeeds;
        // Expected count for this row alone; the loop resets the shared counter before each call.
        int signOuts;
    };
    const Case cases[] = {
        {"/fhir/Patient/1", {TestResponse::json(401, "{}"), TestResponse::json(200, "{}")}, true, 0},
        {"/ehr/api/FHIR/R4/Patient/1",
         {TestResponse::json(401, "{}"), TestResponse::json(401, "{}")},
         false,
         1},
    };
    for (const auto& c : cases) {
        signOuts = 0;
        server.answerInSequence("GET", c.path, c.answers);
        auto call = std::async(std::launch::async, [&] { return send(get(c.path)); });
        // Neither case waits on the retry delay.
        ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] {
            // Ends on a finished call or on a timer, so an unwanted delay is noticed at once. The
            // check after the loop then tells which of the two it was.
            return call.wait_for(std::chrono::seconds(0)) == std::future_status::ready ||
                   clock->pendingTimers() > 0;
        })) << c.path;
        EXPECT_EQ(clock->pendingTimers(), 0u) << c.path;
        if (c.succeeds)
            EXPECT_NO_THROW(call.get()) << c.path;
        else
            EXPECT_THROW(call.get(), HTTPClient::Error) << c.path;
        Foundation::RunLoop::main().drain();
        // The first send and one retry in both rows, whether the retry succeeds or not.
        EXPECT_EQ(server.requestCount(c.path), 2u) << c.path;
        EXPECT_EQ(signOuts, c.signOuts) << c.path;
    }
    EXPECT_EQ(server.requestCount("/ehr/oauth2/token"), 0u);
    EXPECT_EQ(server.requestCount("/ehr/oauth2/register"), 0u);
    EXPECT_EQ(server.requestCount(Endpoints::vtwsToken().vtwsRawPath()), 0u);
    // The interceptor does not delete the refused token itself; the handler in this test only
    // counts.
    EXPECT_EQ(keychain->accessToken(), "ehr-token");
}

// Each server's renewal stands alone: an EHR 401 while the backend's token is still being
// renewed renews the EHR token at once and succeeds, rather than going again with the refused
// token after 2 s and signing the patient out.
TEST_F(IdentityTest, AnEHR401DuringABackendRenewalRenewsTheEHRTokenToo) {
    // A full registration comes first, because renewing the EHR token needs the client id and
    // private key that it stores.
    server.answerInSequence("POST", "/ehr/oauth2/token",
                            {TestResponse::json(200, exchangeAnswer), TestResponse::json(200, bearerAnswer)});
    server.answer("POST", "/ehr/oauth2/register", TestResponse::json(200, registrationAnswer));
    registerWith("code-1");
    ASSERT_EQ(keychain->accessToken(), "ehr-token");

    auto clock = std::make_shared<Foundation::VirtualClock>();
    Foundation::ScopedClockOverride clockOverride(clock);
    int signOuts = 0;
    interceptor->inner->setSignOutHandler([&](VTSignInSession::Generation) { ++signOuts; });
    VantraCoreServices::shared().signInSession().begin();

    // The backend's renewal is held until the clock moves.
    const std::string vtwsTokenPath = Endpoints::vtwsToken().vtwsRawPath();
    server.answerInSequence("GET", "/appointments",
                            {TestResponse::json(401, "{}"), TestResponse::json(200, "{}")});
    server.answer(
        "POST", vtwsTokenPath,
        TestResponse::json(200, R"({"access_token":"vt-new","token_type":"Bearer","expires_in":60})")
            .withDelay(10));
    auto appointments = std::async(std::launch::async, [&] { return send(get("/appointments")); });
    // Goes on only when the renewal request has reached the server, so the backend's renewal is
    // certainly under way when the EHR request starts.
    ASSERT_TRUE(
        Foundation::RunLoop::main().runUntil([&] { return server.requestCount(vtwsTokenPath) == 1; }));

    const std::string renewed = R"({"access_token":"ehr-new","token_type":"Bearer","expires_in":3600,)"
                                R"("scope":"s","patient":"pat-9","__epic.dstu2.patient":"d"})";
    // Replaces the two registration answers on the same path, so the next token request gets
    // ehr-new.
    server.answer("POST", "/ehr/oauth2/token", TestResponse::json(200, renewed));
    server.answerInSequence("GET", "/ehr/api/FHIR/R4/Patient/1",
                            {TestResponse::json(401, "{}"), TestResponse::json(200, "{}")});
    auto patient = std::async(std::launch::async, [&] { return send(get("/ehr/api/FHIR/R4/Patient/1")); });
    // The clock has not moved since the renewal was held. The call can finish only if it waits on
    // neither that renewal nor the 2 s delay.
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] {
        return patient.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    })) << "the EHR request does not wait for the backend's renewal or a retry delay";
    EXPECT_NO_THROW(patient.get());
    EXPECT_EQ(keychain->accessToken(), "ehr-new");
    // The appointments request is still held, so the last one recorded is the repeated patient
    // request.
    EXPECT_EQ(server.requests().back().header("Authorization"), "Bearer ehr-new");

    // Releases the backend's token answer, which lets the waiting appointments request go again.
    clock->advance(10);
    EXPECT_NO_THROW(appointments.get());
    EXPECT_EQ(keychain->vtwsAccessToken(), "vt-new");
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(signOuts, 0);
}

// Requests that meet a 401 together (the first lists after sign-in) share one renewal however
// long it takes: each waits for it and goes once more with its token, rather than going again
// after the retry delay with the refused one. A 401 that arrives after the renewal ended goes
// again at once with the renewed token, without a second renewal.
TEST_F(IdentityTest, Parallel401sWaitForTheOneRenewalAndGoAgainWithItsToken) {
    auto clock = std::make_shared<Foundation::VirtualClock>();
    Foundation::ScopedClockOverride clockOverride(clock);
    auto counting = std::make_shared<CountingTokenInterceptor>();
    // Takes the place of the fixture's interceptor, so the sign-out handler has to be set on this
    // one's inner object.
    VTNetworkManager::shared()->setInterceptor(counting);
    int signOuts = 0;
    counting->inner->setSignOutHandler([&](VTSignInSession::Generation) { ++signOuts; });
    VantraCoreServices::shared().signInSession().begin();

    const std::string vtwsTokenPath = Endpoints::vtwsToken().vtwsRawPath();
    // Renewal takes 10 s, longer than the retry delay.
    server.answer(
        "POST", vtwsTokenPath,
        TestResponse::json(200, R"({"access_token":"vt-new","token_type":"Bearer","expires_in":60})")
            .withDelay(10));
    // Answers by the token that a request carries and not by its turn, because the order of
    // parallel requests is not fixed. The inner function copies delay, since the server calls it
    // after the outer one has returned.
    auto refusingOldTokens = [](double delay) {
        return [delay](const TestSupport::RecordedRequest& request) {
            return request.header("Authorization") == "Bearer vt-new"
                       ? TestResponse::json(200, "{}")
                       : TestResponse::json(401, "{}").withDelay(delay);
        };
    };
    server.route("GET", "/appointments", refusingOldTokens(0));
    // Its 401 comes 2 s after the renewal ended.
    server.route("GET", "/locations", refusingOldTokens(12));

    constexpr int parallel = 6;
    auto call = [](std::string url) {
        // Captures the URL by value, as the worker may start after this function has returned and
        // its parameter is gone.
        return std::async(std::launch::async, [url] {
            Foundation::URLRequest request(*Foundation::URL::fromString(url));
            return VTNetworkManager::shared()->makeAPICall(request);
        });
    };
    std::vector<std::future<Foundation::Data>> appointments;
    for (int i = 0; i < parallel; ++i)
        appointments.push_back(call(server.url("/appointments")));
    auto locations = call(server.url("/locations"));
    auto ready = [](std::future<Foundation::Data>& f) {
        // Polls without blocking. A future from std::launch::async is not deferred, so it does
        // become ready.
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    auto readyCount = [&] { return std::count_if(appointments.begin(), appointments.end(), ready); };

    // Every 401 dealt with, the renewal asked for and each delayed retry waiting on its timer
    // (besides the two held answers).
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] {
        // Six decisions are expected, not seven, because the 401 for /locations is still held. The
        // two held answers, the renewal at 10 s and /locations at 12 s, take a timer each; every
        // delayed retry adds one more.
        return counting->decided == parallel && server.requestCount(vtwsTokenPath) == 1 &&
               server.requestCount("/locations") == 1 &&
               clock->pendingTimers() >= 2u + static_cast<std::size_t>(counting->delayed.load());
    }));
    clock->advance(2.0);
    // Had any request chosen the delay, its retry would go out now with the refused token; this
    // waits for such calls to end. With none delayed, 0 >= 0 holds at once.
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return readyCount() >= counting->delayed; }));
    // Reaches 10 s, when the renewal is answered and the six waiting requests go again.
    clock->advance(8.0);
    for (auto& answer : appointments)
        EXPECT_NO_THROW(answer.get());
    EXPECT_EQ(keychain->vtwsAccessToken(), "vt-new");

    // Reaches 12 s, when the 401 for /locations arrives. The new token is already stored, so that
    // request must use it without asking for another.
    clock->advance(2.0);
    EXPECT_NO_THROW(locations.get());
    EXPECT_EQ(server.requestCount(vtwsTokenPath), 1u);
    // Six refused sends and six repeats make 12.
    EXPECT_EQ(server.requestCount("/appointments"), 2u * parallel);
    EXPECT_EQ(server.requestCount("/locations"), 2u);
    const auto requests = server.requests();
    // Six appointments and the one for /locations, 7 in all, were sent with the new token, so no
    // retry was wasted on an old one.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const auto& r) { return r.header("Authorization") == "Bearer vt-new"; }),
              parallel + 1);
    // None of the requests fell back on the retry delay, although the renewal took longer than it.
    EXPECT_EQ(counting->delayed, 0);
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(signOuts, 0);
}
